/*
 * Wraps OpenSSL for the backup: random bytes, key derivation, hashing, authenticated encryption
 * and Base64. seal() and open() follow the same path, newContext, start, update and a final step,
 * and differ in the direction and in when the tag is handled: read after the final step when
 * encrypting, set before it when decrypting. Values OpenSSL refuses as backup parameters raise
 * BackupFormatException, other library failures std::runtime_error, and failed authentication is
 * an empty result.
 */
#include "data/backup/backup_crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>

#include "domain/failures/backup_exceptions.h"

namespace lumarest::backup_crypto {
namespace {

// OpenSSL's lengths are ints: larger inputs go through in pieces.
constexpr std::size_t kChunk = 1 << 30;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The smart pointer frees the context on every way out, including the exceptions thrown by the
// steps that follow.
CipherContext newContext() {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("No se pudo preparar el cifrado del backup");
    return ctx;
}

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

// Sets key and nonce; a nonce OpenSSL cannot take is a malformed file.
void start(EVP_CIPHER_CTX* ctx, bool encrypt, const Key& key, std::string_view nonce) {
    const auto init = encrypt ? EVP_EncryptInit_ex : EVP_DecryptInit_ex;
    // Chooses the cipher alone. The nonce length can only be set once the cipher is known, and
    // must be set before the nonce itself is given, hence the second init call below.
    if (init(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1)
        throw std::runtime_error("No se pudo preparar el cifrado del backup");
    // The size is checked before it is narrowed to int, and the conditions run in order: the key
    // and nonce are loaded only after their length was accepted.
    if (nonce.empty() || nonce.size() > INT_MAX ||
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) != 1 ||
        init(ctx, nullptr, nullptr, key.data(), bytes(nonce)) != 1)
        throw BackupFormatException("El backup tiene un nonce («iv») inválido");
}

// Runs `input` through the cipher into `output` (same length: GCM is a stream mode).
void update(EVP_CIPHER_CTX* ctx, bool encrypt, std::string_view input, std::string& output) {
    output.resize(input.size());
    std::size_t done = 0;
    // An input of 2.5 GiB goes through as pieces of 1, 1 and 0.5 GiB. An empty input makes no call
    // and leaves an empty output.
    while (done < input.size()) {
        const int len = static_cast<int>(std::min(kChunk, input.size() - done));
        int written = 0;
        const auto step = encrypt ? EVP_EncryptUpdate : EVP_DecryptUpdate;
        // GCM returns as many bytes as it takes, which is why one offset serves both input and
        // output; any other count would misplace the next piece.
        if (step(ctx, bytes(output) + done, &written, bytes(input) + done, len) != 1 || written != len)
            throw std::runtime_error("No se pudo cifrar o descifrar el backup");
        done += static_cast<std::size_t>(len);
    }
}

}  // namespace

std::string randomBytes(std::size_t count) {
    std::string out(count, '\0');
    if (RAND_bytes(bytes(out), static_cast<int>(count)) != 1)
        throw std::runtime_error("No se pudieron generar bytes aleatorios");
    return out;
}

Key deriveKey(std::string_view password, std::string_view salt, int iterations) {
    Key key{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), bytes(salt),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(key.size()),
                          key.data()) != 1)
        throw BackupFormatException("No se pudo derivar la clave con los parámetros del backup");
    return key;
}

std::string sha256(std::string_view data) {
    // Sized for the largest digest OpenSSL has; length then says how many bytes were filled, 32
    // for SHA-256.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("No se pudo calcular el SHA-256");
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string sha256Hex(std::string_view data) {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto digest = sha256(data);
    std::string out;
    out.reserve(digest.size() * 2);
    // Unsigned, so that a byte above 0x7f does not shift as a negative number. The byte 0xaf gives
    // 0xaf >> 4 = 10, "a", and 0xaf & 0x0f = 15, "f".
    for (const unsigned char byte : digest) {
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0f];
    }
    return out;
}

Sealed seal(const Key& key, std::string_view nonce, std::string_view plaintext) {
    auto ctx = newContext();
    start(ctx.get(), true, key, nonce);
    Sealed sealed;
    update(ctx.get(), true, plaintext, sealed.ciphertext);
    int finalLength = 0;
    unsigned char rest[EVP_MAX_BLOCK_LENGTH];
    sealed.tag.resize(kTagSize);
    // The tag exists only after the final step, so the order of these two calls matters. GCM holds
    // no bytes back, so a final length other than 0 counts as a failure.
    if (EVP_EncryptFinal_ex(ctx.get(), rest, &finalLength) != 1 || finalLength != 0 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, bytes(sealed.tag)) != 1)
        throw std::runtime_error("No se pudo cifrar el backup");
    return sealed;
}

std::optional<std::string> open(const Key& key, std::string_view nonce, std::string_view ciphertext,
                                std::string_view tag) {
    auto ctx = newContext();
    start(ctx.get(), false, key, nonce);
    std::string plaintext;
    update(ctx.get(), false, ciphertext, plaintext);
    // A copy, because the control call takes a pointer to non-const bytes.
    std::string expectedTag(tag);
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(expectedTag.size()),
                            bytes(expectedTag)) != 1)
        throw BackupFormatException("El backup tiene una etiqueta de autenticación inválida");
    int finalLength = 0;
    unsigned char rest[EVP_MAX_BLOCK_LENGTH];
    // The tag is compared here. Until this succeeds the decrypted text is unauthenticated, so on
    // failure it is dropped and never reaches the caller.
    if (EVP_DecryptFinal_ex(ctx.get(), rest, &finalLength) != 1) return std::nullopt;
    return plaintext;
}

std::string base64Encode(std::string_view input) {
    // Four characters for every group of three bytes, a partial group included: 5 bytes make (5 +
    // 2) / 3 = 2 groups, so 8 characters. EVP_EncodeBlock also writes a zero byte after its
    // output, which the next piece overwrites or which falls on the string's own terminator.
    std::string out(4 * ((input.size() + 2) / 3), '\0');
    std::size_t written = 0;
    // Whole groups of three bytes per call, so the pieces join without padding in between.
    constexpr std::size_t kPiece = (kChunk / 3) * 3;
    for (std::size_t done = 0; done < input.size(); done += kPiece) {
        const auto piece = input.substr(done, kPiece);
        written += static_cast<std::size_t>(
            EVP_EncodeBlock(bytes(out) + written, bytes(piece), static_cast<int>(piece.size())));
    }
    out.resize(written);
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    const auto isAlphabet = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    };
    // At most two "=" count as padding; a third one stays in the part checked against the alphabet
    // and is rejected there.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    // Checked here because EVP_DecodeBlock tolerates white space around the text, which this
    // function must refuse.
    if (!std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding), isAlphabet)) return std::nullopt;
    // Room for whole groups, padding included: "QQ==" reserves 3 bytes, and taking off its padding
    // of 2 leaves 1.
    std::string out(text.size() / 4 * 3, '\0');
    std::size_t written = 0;
    // A multiple of four, so a piece never splits a group and padding can only occur in the last
    // one.
    constexpr std::size_t kPiece = (kChunk / 4) * 4;
    for (std::size_t done = 0; done < text.size(); done += kPiece) {
        const auto piece = text.substr(done, kPiece);
        const int n = EVP_DecodeBlock(bytes(out) + written, bytes(piece), static_cast<int>(piece.size()));
        if (n < 0) return std::nullopt;
        written += static_cast<std::size_t>(n);
    }
    // EVP_DecodeBlock counts the bytes the padding stands for.
    out.resize(written - padding);
    return out;
}

std::string base64UrlEncodeUnpadded(std::string_view bytes) {
    auto text = base64Encode(bytes);
    while (!text.empty() && text.back() == '=') text.pop_back();
    // Only the two characters that differ between the alphabets are replaced; the length stays as
    // it is after the padding is removed.
    for (auto& c : text) {
        if (c == '+') c = '-';
        else if (c == '/') c = '_';
    }
    return text;
}

}  // namespace lumarest::backup_crypto
