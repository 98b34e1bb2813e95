/*
 * Writes the envelope in one forward pass and a single step back. The constructor writes the
 * header with a placeholder tag and leaves the payload's text open, each write() appends a piece
 * of it, and finish() closes the text, adds the checksum and overwrites the placeholder. The hash,
 * cipher and Base64 encoder carry their state from call to call, so pieces must come in order and
 * finish() once, last.
 */
#include "data/backup/envelope_writer.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "data/database/app_database.h"
#include "domain/time/iso_time.h"

namespace lumarest {
namespace {

constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kNonceSize = 12;
// Stands in for the tag's Base64 until the tag is known; as long as any tag's.
constexpr std::string_view kTagPlaceholder = "AAAAAAAAAAAAAAAAAAAAAA==";

// Output streams record a failure without throwing by default, so each stage asks here.
void check(const std::ostream& out) {
    if (!out) throw std::runtime_error("No se pudo escribir el backup (¿disco lleno?)");
}

}  // namespace

EnvelopeWriter::EnvelopeWriter(std::ostream& out, std::string_view password, const EnvelopeParameters& parameters)
    : out_(out) {
    const std::string salt = parameters.salt.value_or(backup_crypto::randomBytes(kSaltSize));
    const std::string nonce = parameters.nonce.value_or(backup_crypto::randomBytes(kNonceSize));
    cipher_.emplace(backup_crypto::GcmStream::Direction::encrypt,
                    backup_crypto::deriveKey(password, salt, parameters.iterations), nonce);
    const auto createdAt = parameters.createdAt.value_or(
        std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now()));

    nlohmann::ordered_json envelope;
    envelope["magic"] = kBackupMagic;
    envelope["version"] = kBackupFormatVersion;
    envelope["created_at"] = formatUtcIso(createdAt);
    envelope["schema_version"] = kSchemaVersion;
    envelope["encryption"] = {
        {"algorithm", "AES-256-GCM"},
        {"kdf", "PBKDF2"},
        {"iterations", parameters.iterations},
        {"salt", backup_crypto::base64Encode(salt)},
        {"iv", backup_crypto::base64Encode(nonce)},
        {"auth_tag", kTagPlaceholder},
    };
    // The payload and checksum are written by hand after the compact dump of
    // the rest: Base64 and the checksum's hex need no escaping.
    std::string header = envelope.dump();
    // Reopens the object so that the payload can follow as one more member.
    header.pop_back();  // the closing "}"
    header += R"(,"payload":")";
    const auto start = out_.tellp();
    if (start < 0) throw std::runtime_error("No se pudo escribir el backup: la salida no admite posicionarse");
    // Counted from where the envelope starts, which need not be the beginning of `out`.
    tagAt_ = static_cast<std::streamoff>(start) +
             static_cast<std::streamoff>(header.find(std::string(kTagPlaceholder)));
    out_.write(header.data(), static_cast<std::streamsize>(header.size()));
    check(out_);
}

void EnvelopeWriter::write(std::string_view plaintext) {
    // The checksum covers the plaintext, not the ciphertext, as the reading side hashes what it
    // has decrypted.
    checksum_.update(plaintext);
    ciphertext_.clear();
    cipher_->update(plaintext, ciphertext_);
    text_.clear();
    base64_.update(ciphertext_, text_);
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    check(out_);
}

void EnvelopeWriter::finish() {
    // The encoder's remaining characters must come before the quote that closes the payload.
    text_.clear();
    base64_.finish(text_);
    text_ += R"(","checksum":")";
    text_ += kChecksumPrefix;
    text_ += checksum_.finishHex();
    text_ += R"("})";
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    const std::string tag = backup_crypto::base64Encode(cipher_->finishTag());
    const auto end = out_.tellp();
    out_.seekp(tagAt_);
    out_.write(tag.data(), static_cast<std::streamsize>(tag.size()));
    // Goes back to the end, so that the stream is not left positioned inside the header.
    out_.seekp(end);
    out_.flush();
    // Tested after the flush, because a full disk may show only when buffered bytes are written
    // out.
    check(out_);
}

}  // namespace lumarest
