/*
 * Reduces the ledger to one SHA-256 text. computeLedgerFingerprint walks the tables and their
 * rows, RowEncoder turns each value into tagged bytes, and StreamingSha256 gathers those bytes and
 * passes them to OpenSSL in blocks. The encoder holds only a reference to the hasher, so the
 * hasher must outlive it, and hexDigest comes last because it closes the digest. The tags, the
 * number layout and the order of the walk all enter the hash: changing one of them changes the
 * fingerprint of unchanged data.
 */
#include "data/sync/ledger_fingerprint.h"

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "data/backup/backup_envelope.h"
#include "data/database/daos/table_dao.h"
#include "data/sync/sync_bookkeeping_keys.h"

namespace lumarest {
namespace {

// SHA-256 fed in pieces, through a buffer so that SQLite's small values
// do not each cost a digest call.
class StreamingSha256 {
public:
    StreamingSha256() : context_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
        if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) != 1)
            throw std::runtime_error("SHA-256 no disponible");
        buffer_.reserve(kBufferBytes);
    }
    void add(std::string_view bytes) {
        buffer_.append(bytes);
        // The check follows the append, so a long text is never split: the buffer grows past its
        // reserved size and goes out whole.
        if (buffer_.size() >= kBufferBytes) flush();
    }
    std::string hexDigest() {
        // What is still below the block size has to go in before the digest is closed.
        flush();
        std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(context_.get(), digest.data(), &length) != 1) throw std::runtime_error("SHA-256 falló");
        static constexpr char kHex[] = "0123456789abcdef";
        std::string hex;
        for (unsigned int i = 0; i < length; ++i) {
            hex += kHex[digest[i] >> 4];
            hex += kHex[digest[i] & 0xf];
        }
        return hex;
    }

private:
    static constexpr std::size_t kBufferBytes = 64 * 1024;
    void flush() {
        if (EVP_DigestUpdate(context_.get(), buffer_.data(), buffer_.size()) != 1) throw std::runtime_error("SHA-256 falló");
        buffer_.clear();
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context_;
    std::string buffer_;
};

// Each value with a tag of its type and, for text, its length: no two
// different rows encode to the same bytes.
class RowEncoder {
public:
    explicit RowEncoder(StreamingSha256& sha) : sha_(sha) {}
    void operator()(const std::string& text) {
        // The length keeps neighbours apart: "ab" then "c" gives s,2,ab,s,1,c while "a" then "bc"
        // gives s,1,a,s,2,bc.
        tag('s');
        number(static_cast<std::uint64_t>(text.size()));
        sha_.add(text);
    }
    void operator()(std::int64_t value) {
        tag('i');
        number(static_cast<std::uint64_t>(value));
    }
    void operator()(bool value) {
        tag('b');
        tag(value ? '1' : '0');
    }
    template <class T>
    void operator()(const std::optional<T>& value) {
        // A present value encodes as if it were not optional; an absent one is a lone 'n',
        // distinct from an empty text, which is 's' and a zero length.
        if (value) (*this)(*value);
        else tag('n');
    }
    void tag(char c) { sha_.add(std::string_view(&c, 1)); }

private:
    void number(std::uint64_t value) {
        char bytes[8];
        // Most significant byte first, whatever the machine's own order: 258 becomes six zero
        // bytes, then 1 and 2.
        for (int i = 7; i >= 0; --i, value >>= 8) bytes[i] = static_cast<char>(value & 0xff);
        sha_.add(std::string_view(bytes, sizeof bytes));
    }
    StreamingSha256& sha_;
};

template <class Row>
bool isBookkeeping(const Row& row) {
    if constexpr (std::is_same_v<Row, ConfigRow>) return sync_bookkeeping::isBookkeepingKey(row.key);
    else return false;
}

}  // namespace

std::string computeLedgerFingerprint(AppDatabase& db) {
    StreamingSha256 sha;
    RowEncoder encode(sha);
    forEachTable([&]<class Row>() {
        // Written even for a table without rows, so rows cannot pass from one table to the next
        // unnoticed.
        encode.tag('T');
        encode(std::string(Row::kTable));
        TableDao<Row>(db).forEachRow({}, [&](Row&& row) {
            // Skipped before its 'R' tag, so such a row leaves no trace in the hash.
            if (isBookkeeping(row)) return;
            encode.tag('R');
            Row::forEachColumn(row, [&](const Column&, const auto& member) { encode(member); });
        });
    });
    return std::string(kChecksumPrefix) + sha.hexDigest();
}

bool isSha256Fingerprint(const std::string& text) {
    // The size is checked first, so the loop below sees exactly 64 characters; rfind from position
    // 0 can match only at the start.
    if (text.size() != kChecksumPrefix.size() + 64 || text.rfind(kChecksumPrefix, 0) != 0) return false;
    for (std::size_t i = kChecksumPrefix.size(); i < text.size(); ++i)
        if (!((text[i] >= '0' && text[i] <= '9') || (text[i] >= 'a' && text[i] <= 'f'))) return false;
    return true;
}

}  // namespace lumarest
