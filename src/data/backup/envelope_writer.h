#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "data/backup/backup_crypto.h"
#include "data/backup/backup_envelope.h"
#include "data/backup/crypto_streams.h"

namespace lumarest {

struct EnvelopeParameters {
    int iterations = kBackupKdfIterations;
    // The moment written as created_at; now when absent.
    std::optional<std::chrono::sys_time<std::chrono::microseconds>> createdAt = std::nullopt;
    // Fresh random ones when absent. Given only to write a known file again
    // byte for byte: never reuse a nonce with the same password.
    std::optional<std::string> salt = std::nullopt;
    std::optional<std::string> nonce = std::nullopt;
};

// Writes an envelope to `out` while its payload text arrives in pieces: each
// piece is hashed, encrypted and written as Base64 at once, so memory stays a
// few buffers whatever the payload's size. The bytes are those of the whole
// envelope written at once: compact JSON, members in their fixed order, the
// checksum last. The tag, known only at the end, is written into its place in
// the header (its Base64 is always 24 characters), so `out` must be seekable.
//
// The constructor derives the key (tens of milliseconds) and writes the
// header: build it off the user-interface thread.
class EnvelopeWriter {
public:
    EnvelopeWriter(std::ostream& out, std::string_view password, const EnvelopeParameters& parameters = {});

    void write(std::string_view plaintext);
    // Ends the envelope. Throws std::runtime_error in Spanish when the stream failed.
    void finish();

private:
    std::ostream& out_;
    std::streamoff tagAt_ = 0;
    backup_crypto::Sha256Stream checksum_;
    std::optional<backup_crypto::GcmStream> cipher_;
    backup_crypto::Base64Encoder base64_;
    std::string ciphertext_, text_;  // reused from piece to piece
};

}  // namespace lumarest
