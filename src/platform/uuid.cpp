/*
 * Draws sixteen random bytes from OpenSSL, fixes six bits for version and variant, and spells them
 * in hex.
 */
#include "platform/uuid.h"

#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace lumarest {

std::string newUuidV4() {
    std::array<unsigned char, 16> bytes{};
    // Any result but 1 means failure; throwing keeps the zero-filled array from becoming an
    // identifier.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("No se pudo generar un identificador aleatorio");
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    // Keeps the low six bits: 0xff becomes 0xbf.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Gives 8-4-4-4-12 digits, 36 characters with hyphens.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0x0f];
    }
    return out;
}

}  // namespace lumarest
