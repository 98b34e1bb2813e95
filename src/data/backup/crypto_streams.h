#pragma once

// The envelope's primitives taken a piece at a time, so that a payload of any
// size passes through a few buffers of fixed size: SHA-256, AES-256-GCM and
// Base64 joined piece by piece give exactly the bytes of the one-shot calls
// in backup_crypto.h.

#include <memory>
#include <string>
#include <string_view>

#include "data/backup/backup_crypto.h"

struct evp_md_ctx_st;
struct evp_cipher_ctx_st;

namespace lumarest::backup_crypto {

class Sha256Stream {
public:
    Sha256Stream();
    ~Sha256Stream();
    Sha256Stream(const Sha256Stream&) = delete;
    Sha256Stream& operator=(const Sha256Stream&) = delete;

    void update(std::string_view data);
    // The 64 lower-case hexadecimal digits of everything given; call once.
    std::string finishHex();

private:
    evp_md_ctx_st* ctx_;
};

// AES-256-GCM with a 128-bit tag and no associated data, one direction.
class GcmStream {
public:
    enum class Direction { encrypt, decrypt };
    // Throws BackupFormatException when OpenSSL refuses the nonce.
    GcmStream(Direction direction, const Key& key, std::string_view nonce);
    ~GcmStream();
    GcmStream(const GcmStream&) = delete;
    GcmStream& operator=(const GcmStream&) = delete;

    // Appends the transformed `input` (as many bytes: GCM is a stream mode) to `out`.
    void update(std::string_view input, std::string& out);
    // Encrypting: the tag (kTagSize bytes) over everything given.
    std::string finishTag();
    // Decrypting: whether `tag` authenticates everything given.
    bool finishAndCheck(std::string_view tag);

private:
    Direction direction_;
    evp_cipher_ctx_st* ctx_;
};

// Standard Base64 with "=" padding, written as the bytes arrive: whole groups
// of three are encoded at once, the rest waits for the next piece or finish().
class Base64Encoder {
public:
    void update(std::string_view bytes, std::string& out);
    void finish(std::string& out);

private:
    std::string pending_;  // fewer than 3 bytes
};

// The reverse, as strict as base64Decode: only the alphabet, at most two "="
// and only at the very end, a length that is a multiple of four.
class Base64Decoder {
public:
    // Appends the bytes of the whole groups of four so far; false at the first
    // character that cannot belong to such a text.
    bool update(std::string_view text, std::string& out);
    // Whether the text ended on a whole group.
    bool finish() const { return pending_.empty(); }

private:
    static void decodeQuads(std::string_view quads, std::string& out);
    std::string pending_;  // fewer than 4 characters
    int padding_ = 0;      // "=" seen: nothing but "=" may follow
};

}  // namespace lumarest::backup_crypto
