#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>

#include "data/backup/byte_reader.h"
#include "data/backup/crypto_streams.h"

namespace lumarest {

// Reads an envelope from a seekable stream without holding its payload: one
// pass reads every other member (each at most kMaxEnvelopeMemberBytes) and
// notes where the payload's text starts; DecryptedPayload then reads that text
// in pieces. Members may come in any order and the payload's Base64 may be
// escaped ("\/"), as any JSON writer may write them.
class EnvelopeReader {
public:
    static constexpr std::size_t kMaxEnvelopeMemberBytes = 64 * 1024;

    // Throws BackupFormatException in Spanish when the text is not a JSON
    // object or a member other than the payload is too large or too deep.
    explicit EnvelopeReader(std::istream& in);

    // The envelope's members without the payload, for ensureSupportedSchema
    // and ensureBackupMagic.
    const nlohmann::json& members() const { return members_; }
    // Where the payload's text starts (after its opening quote); nothing when
    // the envelope has no payload or it is not a text.
    std::optional<std::streamoff> payloadStart() const { return payloadStart_; }

private:
    nlohmann::json members_;
    std::optional<std::streamoff> payloadStart_;
};

// The payload's plaintext as a stream: the payload's text read from the file
// in pieces, its escapes undone, Base64 decoded, decrypted and hashed as the
// reader asks for more. Nothing is trusted until verify() returns: the tag
// and the checksum are known only once everything was read.
class DecryptedPayload : private std::streambuf {
public:
    // Derives the key (tens of milliseconds: off the user-interface thread).
    // Throws BackupFormatException in Spanish for a missing or malformed
    // member (envelopeText, envelopeBase64, envelopeIterations) or nonce.
    DecryptedPayload(std::istream& file, const EnvelopeReader& envelope, const std::string& password);

    ~DecryptedPayload();
    DecryptedPayload(const DecryptedPayload&) = delete;
    DecryptedPayload& operator=(const DecryptedPayload&) = delete;

    // The plaintext JSON. Reading it throws BackupFormatException when the
    // payload's text is not Base64.
    std::istream& text() { return text_; }
    // Reads what is left, then throws BackupChecksumMismatchException unless
    // the tag authenticates every byte and the checksum is the plaintext's
    // (BackupFormatException again when the payload's text was found broken).
    void verify();

    // `reached` is told, after each piece of the payload's text it reads, the
    // offset in the file it reached: how far a restore has gone.
    void onRead(std::function<void(std::uint64_t offset)> reached) { reached_ = std::move(reached); }

private:
    int_type underflow() override;
    // The next piece of the payload's Base64 text, escapes undone; false at its end.
    bool readEncoded(std::string& out);
    void decrypt(std::string_view sealed);
    void finish();
    [[noreturn]] void malformed(const std::string& message);

    std::optional<ByteReader> reader_;
    std::optional<backup_crypto::GcmStream> cipher_;
    backup_crypto::Base64Decoder base64_;
    backup_crypto::Sha256Stream checksum_;
    std::string tag_, expectedChecksum_;
    std::size_t heldBack_ = 0;  // the payload's last bytes, which belong to the tag when it is short
    std::string encoded_, sealed_, held_, plaintext_;
    bool ended_ = false, authentic_ = false;
    std::optional<bool> verified_;
    std::optional<std::string> malformed_;
    std::function<void(std::uint64_t)> reached_;
    std::istream text_;
};

}  // namespace lumarest
