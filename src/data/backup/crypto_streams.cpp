/*
 * Runs SHA-256, AES-256-GCM and Base64 over data that arrives in pieces. The hash and the cipher
 * each own an OpenSSL context that carries the state from one update to the next until a single
 * finish call closes it. The Base64 classes keep only the incomplete group between calls and
 * convert the rest at once. The cipher and the decoder first grow the caller's string, then write
 * into the new space.
 */
#include "data/backup/crypto_streams.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <climits>
#include <stdexcept>

#include "domain/failures/backup_exceptions.h"

namespace lumarest::backup_crypto {
namespace {

// OpenSSL's lengths are ints: larger inputs go through in pieces.
constexpr std::size_t kMaxCall = 1 << 30;

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Looked up once per character of payloads of hundreds of MB: a table, not comparisons.
constexpr auto kAlphabet = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    return table;
}();

// The cast matters: a plain char above 0x7F may be negative and would index before the table.
bool isAlphabet(char c) { return kAlphabet[static_cast<unsigned char>(c)]; }

}  // namespace

Sha256Stream::Sha256Stream() : ctx_(EVP_MD_CTX_new()) {
    if (!ctx_ || EVP_DigestInit_ex(ctx_, EVP_sha256(), nullptr) != 1) {
        // A destructor does not run for a constructor that throws, so the context is released
        // here; freeing null is allowed.
        EVP_MD_CTX_free(ctx_);
        throw std::runtime_error("No se pudo calcular el SHA-256");
    }
}

Sha256Stream::~Sha256Stream() { EVP_MD_CTX_free(ctx_); }

void Sha256Stream::update(std::string_view data) {
    if (EVP_DigestUpdate(ctx_, data.data(), data.size()) != 1) throw std::runtime_error("No se pudo calcular el SHA-256");
}

std::string Sha256Stream::finishHex() {
    static constexpr char kHex[] = "0123456789abcdef";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx_, digest, &length) != 1) throw std::runtime_error("No se pudo calcular el SHA-256");
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half goes first: the byte 0x3f becomes "3f", and the 32 bytes of the digest
        // become 64 digits.
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0x0f];
    }
    return out;
}

GcmStream::GcmStream(Direction direction, const Key& key, std::string_view nonce)
    : direction_(direction), ctx_(EVP_CIPHER_CTX_new()) {
    if (!ctx_) throw std::runtime_error("No se pudo preparar el cifrado del backup");
    const auto init = direction == Direction::encrypt ? EVP_EncryptInit_ex : EVP_DecryptInit_ex;
    // The setup takes two steps: the nonce length can be set only once the context knows its
    // cipher, and the nonce itself can be given only once its length is set.
    if (init(ctx_, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1) {
        EVP_CIPHER_CTX_free(ctx_);
        throw std::runtime_error("No se pudo preparar el cifrado del backup");
    }
    // The size is tested before the cast to int could cut it. A failure from here on is blamed on
    // the envelope's nonce, while the ones above are blamed on the setup.
    if (nonce.empty() || nonce.size() > INT_MAX ||
        EVP_CIPHER_CTX_ctrl(ctx_, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) != 1 ||
        init(ctx_, nullptr, nullptr, key.data(), bytes(nonce)) != 1) {
        EVP_CIPHER_CTX_free(ctx_);
        throw BackupFormatException("El backup tiene un nonce («iv») inválido");
    }
}

GcmStream::~GcmStream() { EVP_CIPHER_CTX_free(ctx_); }

// When decrypting, the bytes land in `out` before the tag has been checked, so they stay unproven
// until finishAndCheck returns true. `input` must not view `out`, since the resize may move its
// storage.
void GcmStream::update(std::string_view input, std::string& out) {
    std::size_t written = out.size();
    out.resize(written + input.size());
    const auto step = direction_ == Direction::encrypt ? EVP_EncryptUpdate : EVP_DecryptUpdate;
    for (std::size_t done = 0; done < input.size();) {
        const int len = static_cast<int>(std::min(kMaxCall, input.size() - done));
        int n = 0;
        // A call that wrote fewer bytes than it took would leave a gap in the space sized above,
        // so n must equal len.
        if (step(ctx_, reinterpret_cast<unsigned char*>(out.data()) + written, &n, bytes(input) + done, len) != 1 ||
            n != len)
            throw std::runtime_error("No se pudo cifrar o descifrar el backup");
        done += static_cast<std::size_t>(len);
        written += static_cast<std::size_t>(n);
    }
}

std::string GcmStream::finishTag() {
    unsigned char rest[EVP_MAX_BLOCK_LENGTH];
    int finalLength = 0;
    std::string tag(kTagSize, '\0');
    // The tag exists only after the final step, hence the order inside this condition. GCM holds
    // no partial block back, so that step has to write 0 bytes.
    if (EVP_EncryptFinal_ex(ctx_, rest, &finalLength) != 1 || finalLength != 0 ||
        EVP_CIPHER_CTX_ctrl(ctx_, EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) != 1)
        throw std::runtime_error("No se pudo cifrar el backup");
    return tag;
}

bool GcmStream::finishAndCheck(std::string_view tag) {
    // OpenSSL's control call takes a pointer to non-const data, so the tag is copied. It must be
    // set before the final step, which does the comparing.
    std::string expected(tag);
    if (EVP_CIPHER_CTX_ctrl(ctx_, EVP_CTRL_GCM_SET_TAG, static_cast<int>(expected.size()), expected.data()) != 1)
        throw BackupFormatException("El backup tiene una etiqueta de autenticación inválida");
    unsigned char rest[EVP_MAX_BLOCK_LENGTH];
    int finalLength = 0;
    // A tag that does not match is returned as false, not thrown: the caller chooses the error.
    return EVP_DecryptFinal_ex(ctx_, rest, &finalLength) == 1;
}

void Base64Encoder::update(std::string_view input, std::string& out) {
    if (!pending_.empty()) {
        // Completes the waiting group first, so that the bytes stay in order. With 2 bytes waiting
        // and 5 arriving, 1 fills the group, 3 are encoded directly and the last 1 waits.
        const std::size_t take = std::min(3 - pending_.size(), input.size());
        pending_.append(input.substr(0, take));
        input.remove_prefix(take);
        if (pending_.size() < 3) return;
        appendBase64(out, pending_);
        pending_.clear();
    }
    const std::size_t whole = input.size() / 3 * 3;
    appendBase64(out, input.substr(0, whole));
    pending_.assign(input.substr(whole));
}

void Base64Encoder::finish(std::string& out) {
    // Whole groups of three need no padding, so "=" can come only from the 1 or 2 bytes left here,
    // at the end of the text.
    appendBase64(out, pending_);
    pending_.clear();
}

bool Base64Decoder::update(std::string_view text, std::string& out) {
    // The whole piece is checked before any of it is decoded, so a false adds nothing to `out`.
    // padding_ lasts across pieces: after "QQ=", a piece "=" is accepted but "A" is refused. White
    // space is refused here too, as EVP_DecodeBlock would trim it at the ends.
    for (const char c : text) {
        if (c == '=') {
            if (++padding_ > 2) return false;
        } else if (!isAlphabet(c) || padding_ > 0) {
            return false;
        }
    }
    if (!pending_.empty()) {
        const std::size_t take = std::min(4 - pending_.size(), text.size());
        pending_.append(text.substr(0, take));
        text.remove_prefix(take);
        // Still short of a group: not an error yet, since the next piece may complete it; finish()
        // tells whether one did.
        if (pending_.size() < 4) return true;
        decodeQuads(pending_, out);
        pending_.clear();
    }
    const std::size_t whole = text.size() / 4 * 4;
    decodeQuads(text.substr(0, whole), out);
    pending_.assign(text.substr(whole));
    return true;
}

void Base64Decoder::decodeQuads(std::string_view quads, std::string& out) {
    std::size_t written = out.size();
    out.resize(written + quads.size() / 4 * 3);
    for (std::size_t done = 0; done < quads.size();) {
        // The cut falls on a multiple of 4, so no group is split between two calls.
        const auto piece = quads.substr(done, kMaxCall / 4 * 4);
        const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()) + written, bytes(piece),
                                      static_cast<int>(piece.size()));
        if (n < 0) throw BackupFormatException("El backup tiene Base64 inválido");
        written += static_cast<std::size_t>(n);
        done += piece.size();
    }
    // EVP_DecodeBlock counts the bytes the padding stands for; padding only ends the text.
    std::size_t padding = 0;
    while (padding < quads.size() && quads[quads.size() - 1 - padding] == '=') ++padding;
    // "QQ==" decodes to 3 bytes with 2 "=", so 1 byte is kept, the letter A. update() lets at most
    // two "=" through, so this never cuts into earlier output.
    out.resize(written - padding);
}

}  // namespace lumarest::backup_crypto
