#pragma once

// The primitives of the backup envelope, all from OpenSSL 3 (EVP): no
// cryptography is written here, only the calls and their error checks.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lumarest::backup_crypto {

using Key = std::array<unsigned char, 32>;
inline constexpr std::size_t kTagSize = 16;

// `count` bytes from the system's secure random source.
std::string randomBytes(std::size_t count);

// PBKDF2 with HMAC-SHA-256: a 32-byte AES-256 key from the password's bytes.
Key deriveKey(std::string_view password, std::string_view salt, int iterations);

// SHA-256 of `data`: the 32 bytes of the digest, and as 64 lower-case hexadecimal digits.
std::string sha256(std::string_view data);
std::string sha256Hex(std::string_view data);

// AES-256-GCM with a 128-bit tag and no associated data.
struct Sealed {
    std::string ciphertext;
    std::string tag;  // kTagSize bytes
};
Sealed seal(const Key& key, std::string_view nonce, std::string_view plaintext);
// The plaintext, or nothing when authentication fails (wrong key, altered
// ciphertext, nonce or tag).
std::optional<std::string> open(const Key& key, std::string_view nonce, std::string_view ciphertext,
                                std::string_view tag);

// Standard Base64 with "=" padding.
std::string base64Encode(std::string_view bytes);
// Nothing unless `text` is standard Base64, padded, with no white space.
std::optional<std::string> base64Decode(std::string_view text);
// Base64 with the URL- and file-safe alphabet ("-" and "_") and no "=" (RFC 4648 section 5).
std::string base64UrlEncodeUnpadded(std::string_view bytes);

}  // namespace lumarest::backup_crypto
