/*
 * Turns a payload into envelope text and back, entirely in memory. Encrypting drives one
 * EnvelopeWriter over a string stream; decrypting parses the envelope, checks its magic and
 * decodes the text that DecryptedPayload yields.
 */
#include "data/backup/backup_encryptor.h"

#include <sstream>

#include "data/backup/envelope_reader.h"

namespace lumarest {

std::string BackupEncryptor::encrypt(const std::string& password, const BackupPayload& payload) {
    return encrypt(password, payload, Parameters{});
}

std::string BackupEncryptor::encrypt(const std::string& password, const BackupPayload& payload,
                                     const Parameters& parameters) {
    return encryptText(password, encodePayload(payload), parameters);
}

std::string BackupEncryptor::encryptText(const std::string& password, std::string_view plaintext,
                                         const Parameters& parameters) {
    std::ostringstream out;
    EnvelopeWriter writer(out, password, parameters);
    writer.write(plaintext);
    writer.finish();
    return std::move(out).str();
}

BackupPayload BackupEncryptor::decrypt(std::string_view envelopeText, const std::string& password) {
    // Both readers below are built on this one stream, so it is declared first and outlives them.
    std::istringstream in{std::string(envelopeText)};
    const EnvelopeReader envelope(in);
    ensureBackupMagic(envelope.members());
    DecryptedPayload payload(in, envelope, password);
    BackupPayload out;
    try {
        out = decodePayload(payload.text());
    } catch (...) {
        payload.verify();  // a payload that is not authentic says so, whatever broke first
        throw;
    }
    // Text that decodes well proves nothing about who wrote it, so the rows are handed back only
    // once this has passed.
    payload.verify();
    return out;
}

}  // namespace lumarest
