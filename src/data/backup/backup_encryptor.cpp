#include "data/backup/backup_encryptor.h"

#include <sstream>

#include "data/backup/backup_crypto.h"
#include "domain/failures/backup_exceptions.h"

namespace lumarest {
namespace {

const nlohmann::json& member(const nlohmann::json& object, const char* name) {
    static const nlohmann::json kAbsent;
    const auto it = object.find(name);
    return it == object.end() ? kAbsent : *it;
}

const std::string& textMember(const nlohmann::json& object, const char* name) {
    const auto& value = member(object, name);
    if (!value.is_string()) throw BackupFormatException(std::string("El backup no tiene «") + name + "» como texto");
    return value.get_ref<const std::string&>();
}

std::string base64Member(const nlohmann::json& object, const char* name) {
    auto bytes = backup_crypto::base64Decode(textMember(object, name));
    if (!bytes) throw BackupFormatException(std::string("El backup tiene Base64 inválido en «") + name + "»");
    return std::move(*bytes);
}

int iterationsMember(const nlohmann::json& encryption) {
    const auto& value = member(encryption, "iterations");
    if (!value.is_number_integer() || (!value.is_number_unsigned() && value.get<std::int64_t>() < 1) ||
        value.get<std::uint64_t>() == 0)
        throw BackupFormatException("El backup no tiene «iterations» como número entero positivo");
    if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxBackupKdfIterations))
        throw BackupFormatException("El backup pide más de " + std::to_string(kMaxBackupKdfIterations) +
                                    " iteraciones para derivar la clave");
    return value.get<int>();
}

}  // namespace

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
    return decryptEnvelope(parseEnvelope(envelopeText), password);
}

BackupPayload BackupEncryptor::decryptEnvelope(const nlohmann::json& envelope, const std::string& password) {
    if (!envelope.is_object()) throw BackupMagicMismatchException();
    ensureBackupMagic(envelope);
    const auto& encryption = member(envelope, "encryption");
    if (!encryption.is_object()) throw BackupFormatException("El backup no tiene «encryption» como objeto");
    const std::string salt = base64Member(encryption, "salt");
    const std::string nonce = base64Member(encryption, "iv");
    const std::string tag = base64Member(encryption, "auth_tag");
    const int iterations = iterationsMember(encryption);
    const auto key = backup_crypto::deriveKey(password, salt, iterations);

    // The cipher sees ciphertext and tag as one stream and takes the last 16
    // bytes as the tag, whatever lengths the two members had.
    std::string sealed = base64Member(envelope, "payload");
    sealed += tag;
    if (sealed.size() < backup_crypto::kTagSize) throw BackupFormatException("El backup está incompleto");
    const std::string_view all(sealed);
    const auto plaintext = backup_crypto::open(key, nonce, all.substr(0, all.size() - backup_crypto::kTagSize),
                                               all.substr(all.size() - backup_crypto::kTagSize));
    if (!plaintext) throw BackupChecksumMismatchException();

    std::string expected = textMember(envelope, "checksum");
    if (const auto at = expected.find(kChecksumPrefix); at != std::string::npos)
        expected.erase(at, kChecksumPrefix.size());
    if (expected != backup_crypto::sha256Hex(*plaintext)) throw BackupChecksumMismatchException();
    return decodePayload(*plaintext);
}

}  // namespace lumarest
