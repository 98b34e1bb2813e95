#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "data/backup/backup_envelope.h"
#include "data/backup/backup_payload.h"
#include "data/backup/envelope_writer.h"

namespace lumarest {

// Wraps a payload into a password-protected envelope and back: PBKDF2-HMAC-
// SHA-256 for the key, AES-256-GCM for the payload, SHA-256 of the plaintext
// as the checksum. Stateless; the key derivation takes tens of milliseconds,
// so call it off the user-interface thread.
class BackupEncryptor {
public:
    using Parameters = EnvelopeParameters;

    // The envelope text: compact JSON, with a fresh random salt and nonce
    // (unless given). A ledger too large to hold goes through EnvelopeWriter.
    static std::string encrypt(const std::string& password, const BackupPayload& payload);
    static std::string encrypt(const std::string& password, const BackupPayload& payload, const Parameters& parameters);
    // The same for a payload already encoded as JSON text (encodePayload).
    static std::string encryptText(const std::string& password, std::string_view plaintext,
                                   const Parameters& parameters);

    // The payload of an envelope. Throws BackupMagicMismatchException (not our
    // file; checked before any key derivation), BackupChecksumMismatchException
    // (wrong password, or the file was altered) or BackupFormatException (a
    // member missing or malformed, or a payload that does not read back).
    // The schema version is not looked at: callers check it first (ensureSupportedSchema).
    // Reads as the restore of a file does (EnvelopeReader, DecryptedPayload).
    static BackupPayload decrypt(std::string_view envelopeText, const std::string& password);
};

}  // namespace lumarest
