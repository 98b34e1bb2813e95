/*
 * Reads a backup envelope in two passes over one seekable stream. EnvelopeReader's constructor
 * walks the whole JSON text with ValueSkipper, parses the small members and notes the offset of
 * the payload's text. DecryptedPayload takes those members and that offset, seeks back and serves
 * the plaintext as a stream buffer: underflow() pulls a piece through readEncoded(), the Base64
 * decoder and decrypt(), and hashes it. finish() settles the tag at the closing quote, and
 * verify() drains what is left before it judges tag and checksum.
 */
#include "data/backup/envelope_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "data/backup/backup_envelope.h"
#include "data/backup/byte_reader.h"
#include "domain/failures/backup_exceptions.h"

namespace lumarest {
namespace {

constexpr std::size_t kPieceSize = 64 * 1024;
// value() and container() call each other once per level, so this limit also bounds the stack that
// a nested member can use.
constexpr int kMaxDepth = 64;

[[noreturn]] void notJson() { throw BackupFormatException("El archivo no es un backup válido: no es JSON"); }
constexpr const char* kInvalidPayload = "El backup tiene Base64 inválido en «payload»";

// Finds where each JSON value ends, keeping its text when asked (bounded);
// what the kept text means is left to nlohmann::json, which checks it.
class ValueSkipper {
public:
    explicit ValueSkipper(ByteReader& reader) : reader_(reader) {}

    // After the opening quote: up to and past the closing one.
    void string(std::string* kept) {
        for (;;) {
            reader_.takePlain(kept);
            // A null `kept` has no limit, which is how a payload of any length passes through
            // here.
            check(kept);
            const char c = reader_.take();
            if (kept) *kept += c;
            if (c == '"') return;
            const char escaped = reader_.take();  // after a backslash
            if (kept) *kept += escaped;
        }
    }

    void value(std::string* kept, int depth) {
        if (depth > kMaxDepth)
            throw BackupFormatException("El archivo no es un backup válido: anida más de " + std::to_string(kMaxDepth) +
                                        " niveles");
        reader_.skipSpace();
        const char first = reader_.take();
        if (kept) *kept += first;
        if (first == '"') return string(kept);
        if (first == '{' || first == '[') return container(first == '{' ? '}' : ']', kept, depth);
        // A number or a literal: everything up to the next delimiter.
        for (int c = reader_.peek(); c >= 0 && std::strchr(",:]} \t\r\n", c) == nullptr; c = reader_.peek()) {
            const char taken = reader_.take();
            if (kept) *kept += taken;
            check(kept);
        }
    }

private:
    // The opening bracket was already taken by value(); `close` tells an object, whose members
    // need a key and a colon, from an array.
    void container(char close, std::string* kept, int depth) {
        reader_.skipSpace();
        // An empty container needs its own case, because the loop below expects a member before it
        // looks for the closing bracket.
        if (reader_.peek() == close) {
            if (kept) *kept += reader_.take();
            else reader_.take();
            return;
        }
        for (;;) {
            if (close == '}') {
                reader_.expect('"');
                if (kept) *kept += '"';
                string(kept);
                reader_.expect(':');
                if (kept) *kept += ':';
            }
            value(kept, depth + 1);
            reader_.skipSpace();
            const char c = reader_.take();
            if (kept) *kept += c;
            if (c == close) return;
            if (c != ',') notJson();
        }
    }

    static void check(const std::string* kept) {
        if (kept && kept->size() > EnvelopeReader::kMaxEnvelopeMemberBytes)
            throw BackupFormatException("El archivo no es un backup válido: un miembro ocupa más de 64 KB");
    }

    ByteReader& reader_;
};

nlohmann::json parsed(const std::string& text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        notJson();
    }
}

}  // namespace

EnvelopeReader::EnvelopeReader(std::istream& in) {
    ByteReader reader(in);
    ValueSkipper skip(reader);
    reader.skipSpace();
    if (reader.peek() != '{') {
        // The value is read whole and parsed only to choose the message: `[1]` is JSON but no
        // object, while `hello` is not JSON at all.
        std::string kept;
        skip.value(&kept, 0);
        parsed(kept);  // throws unless JSON
        throw BackupFormatException("El archivo no es un backup válido: no es un objeto JSON");
    }
    reader.take();
    members_ = nlohmann::json::object();
    reader.skipSpace();
    if (reader.peek() == '}') {
        reader.take();
    } else {
        for (;;) {
            reader.expect('"');
            std::string key = "\"";
            skip.string(&key);
            const auto name = parsed(key).get<std::string>();
            reader.expect(':');
            reader.skipSpace();
            if (name == "payload" && reader.peek() == '"') {
                reader.take();
                payloadStart_ = reader.offset();
                skip.string(nullptr);
                // When a key is repeated the last one wins. A text payload removes an earlier one
                // of another type here, and a later one of another type resets payloadStart_
                // below.
                members_.erase(name);
            } else {
                std::string value;
                skip.value(&value, 1);
                members_[name] = parsed(value);
                if (name == "payload") payloadStart_.reset();
            }
            reader.skipSpace();
            const char c = reader.take();
            if (c == '}') break;
            if (c != ',') notJson();
        }
    }
    reader.skipSpace();
    // Nothing but white space may follow the closing brace; peek() is negative at the end of the
    // stream.
    if (reader.peek() >= 0) notJson();
    in.clear();
}

// Every member is read before the slow key derivation, so a malformed envelope fails early. `file`
// is read from again on each underflow(), so it must outlive this object and not be moved by
// others meanwhile; `envelope` is needed only during this call.
DecryptedPayload::DecryptedPayload(std::istream& file, const EnvelopeReader& envelope, const std::string& password)
    : text_(this) {
    const auto& members = envelope.members();
    const auto& encryption = envelopeMember(members, "encryption");
    if (!encryption.is_object()) throw BackupFormatException("El backup no tiene «encryption» como objeto");
    const std::string salt = envelopeBase64(encryption, "salt");
    const std::string nonce = envelopeBase64(encryption, "iv");
    tag_ = envelopeBase64(encryption, "auth_tag");
    const int iterations = envelopeIterations(encryption);
    if (!envelope.payloadStart()) throw BackupFormatException("El backup no tiene «payload» como texto");
    expectedChecksum_ = envelopeText(members, "checksum");
    // The prefix goes because verify() compares with the bare hex that finishHex() returns.
    if (const auto at = expectedChecksum_.find(kChecksumPrefix); at != std::string::npos)
        expectedChecksum_.erase(at, kChecksumPrefix.size());
    cipher_.emplace(backup_crypto::GcmStream::Direction::decrypt,
                    backup_crypto::deriveKey(password, salt, iterations), nonce);
    // The cipher takes the payload's bytes and the tag's as one stream whose
    // last kTagSize bytes are the tag, whatever lengths the two members had.
    heldBack_ = backup_crypto::kTagSize - std::min(tag_.size(), backup_crypto::kTagSize);
    // A stream still marked as failed would ignore the seek.
    file.clear();
    file.seekg(*envelope.payloadStart());
    if (!file) throw BackupFormatException("No se pudo leer el backup");
    reader_.emplace(file);
}

DecryptedPayload::~DecryptedPayload() = default;

// Joins plain runs and unescaped characters until `out` holds kPieceSize of them or the closing
// quote comes. A last, shorter piece still returns true; the call after it finds the quote at once
// and returns false.
bool DecryptedPayload::readEncoded(std::string& out) {
    out.clear();
    while (out.size() < kPieceSize) {
        reader_->takePlain(&out, kPieceSize - out.size());
        if (out.size() >= kPieceSize) break;
        if (reader_->peek() == '"') return !out.empty();  // the quote stays: the next call ends
        reader_->take();  // a backslash: Base64 may come with "/" escaped
        const char escaped = reader_->take();
        if (escaped == '/') {
            out += '/';
        } else if (escaped == 'u') {
            std::string hex;
            for (int i = 0; i < 4; ++i) hex += reader_->take();
            const unsigned long code = std::strtoul(hex.c_str(), nullptr, 16);
            if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos || code >= 0x80)
                malformed(kInvalidPayload);
            out += static_cast<char>(code);
        } else {
            malformed(kInvalidPayload);  // any other escape stands for a character Base64 never holds
        }
    }
    return true;
}

// Passes ciphertext on but keeps the newest heldBack_ bytes in held_, since they belong to the tag
// if no more follow. With heldBack_ at 4, a first piece of 10 bytes sends 6 to the cipher and
// keeps 4.
void DecryptedPayload::decrypt(std::string_view sealed) {
    if (heldBack_ == 0) {
        cipher_->update(sealed, plaintext_);
        return;
    }
    held_ += sealed;
    if (held_.size() <= heldBack_) return;
    const std::size_t ready = held_.size() - heldBack_;
    cipher_->update(std::string_view(held_).substr(0, ready), plaintext_);
    held_.erase(0, ready);
}

// Runs once, when the payload's text ends. The result is stored in authentic_ rather than thrown,
// so that a reader reaches the end normally and verify() reports it.
void DecryptedPayload::finish() {
    ended_ = true;
    if (!base64_.finish()) malformed(kInvalidPayload);
    std::string tag;
    if (heldBack_ > 0) {
        if (held_.size() < heldBack_) malformed("El backup está incompleto");
        tag = held_ + tag_;
    } else {
        // A tag longer than kTagSize starts with ciphertext: with 3 bytes too many, those 3 are
        // decrypted first and the rest is the tag.
        const std::size_t extra = tag_.size() - backup_crypto::kTagSize;
        cipher_->update(std::string_view(tag_).substr(0, extra), plaintext_);
        tag = tag_.substr(extra);
    }
    authentic_ = cipher_->finishAndCheck(tag);
}

DecryptedPayload::int_type DecryptedPayload::underflow() {
    plaintext_.clear();
    // One piece may yield no plaintext, when decrypt() holds all of it back, so the loop goes on
    // until there is some. finish() can add plaintext too, hence the test after the loop and not
    // inside it.
    while (plaintext_.empty() && !ended_) {
        if (!readEncoded(encoded_)) {
            finish();
            break;
        }
        sealed_.clear();
        if (!base64_.update(encoded_, sealed_)) malformed(kInvalidPayload);
        decrypt(sealed_);
        if (reached_) reached_(static_cast<std::uint64_t>(reader_->offset()));
    }
    if (plaintext_.empty()) return traits_type::eof();
    // Each piece is hashed once, before the reader sees it, so the checksum does not depend on how
    // much of it the reader consumes.
    checksum_.update(plaintext_);
    setg(plaintext_.data(), plaintext_.data(), plaintext_.data() + plaintext_.size());
    return traits_type::to_int_type(plaintext_.front());
}

// The message is kept because std::istream's own extraction functions catch what their buffer
// throws and just set badbit; verify() can then still throw it.
void DecryptedPayload::malformed(const std::string& message) {
    malformed_ = message;
    throw BackupFormatException(message);
}

void DecryptedPayload::verify() {
    // A payload whose text is broken can be neither read on nor authenticated.
    if (malformed_) throw BackupFormatException(*malformed_);
    // The outcome is cached, so that a second call gives the same answer without finishing the
    // hash again. Characters the reader left in the current piece can be dropped, as they were
    // hashed when the piece was delivered.
    if (!verified_) {
        while (underflow() != traits_type::eof()) setg(egptr(), egptr(), egptr());
        verified_ = authentic_ && checksum_.finishHex() == expectedChecksum_;
    }
    if (!*verified_) throw BackupChecksumMismatchException();
}

}  // namespace lumarest
