/*
 * Parses the envelope's JSON and reads its members one by one, answering malformed input with
 * Spanish exceptions. The typed readers go through envelopeMember, which gives null for an absent
 * member, so a single type check covers both a missing member and one of the wrong type. The two
 * ensure functions are separate gates that read the envelope directly and return nothing when it
 * passes.
 */
#include "data/backup/backup_envelope.h"

#include "data/backup/backup_crypto.h"
#include "data/database/app_database.h"
#include "domain/failures/backup_exceptions.h"

namespace lumarest {

nlohmann::json parseEnvelope(std::string_view text) {
    nlohmann::json envelope;
    try {
        envelope = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        throw BackupFormatException("El archivo no es un backup válido: no es JSON");
    }
    if (!envelope.is_object()) throw BackupFormatException("El archivo no es un backup válido: no es un objeto JSON");
    return envelope;
}

const nlohmann::json& envelopeMember(const nlohmann::json& object, const char* name) {
    // Static because a reference to it is returned. find() on a value that is not an object gives
    // end(), so a parent of the wrong type also reads as null.
    static const nlohmann::json kAbsent;
    const auto it = object.find(name);
    return it == object.end() ? kAbsent : *it;
}

const std::string& envelopeText(const nlohmann::json& object, const char* name) {
    const auto& value = envelopeMember(object, name);
    if (!value.is_string()) throw BackupFormatException(std::string("El backup no tiene «") + name + "» como texto");
    return value.get_ref<const std::string&>();
}

std::string envelopeBase64(const nlohmann::json& object, const char* name) {
    auto bytes = backup_crypto::base64Decode(envelopeText(object, name));
    if (!bytes) throw BackupFormatException(std::string("El backup tiene Base64 inválido en «") + name + "»");
    return std::move(*bytes);
}

int envelopeIterations(const nlohmann::json& encryption) {
    const auto& value = envelopeMember(encryption, "iterations");
    // Negative counts are tested as signed first: read as unsigned, -5 would wrap to a huge
    // number. The last test is what stops an unsigned 0.
    if (!value.is_number_integer() || (!value.is_number_unsigned() && value.get<std::int64_t>() < 1) ||
        value.get<std::uint64_t>() == 0)
        throw BackupFormatException("El backup no tiene «iterations» como número entero positivo");
    // Compared in 64 bits, before the narrowing below: 4294967297 would otherwise turn into 1 as
    // an int.
    if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxBackupKdfIterations))
        throw BackupFormatException("El backup pide más de " + std::to_string(kMaxBackupKdfIterations) +
                                    " iteraciones para derivar la clave");
    return value.get<int>();
}

void ensureBackupMagic(const nlohmann::json& envelope) {
    const auto it = envelope.find("magic");
    // A magic that is not a text compares unequal, so it ends like an absent one.
    if (it == envelope.end() || *it != kBackupMagic) throw BackupMagicMismatchException();
}

void ensureSupportedSchema(const nlohmann::json& envelope) {
    const auto it = envelope.find("schema_version");
    if (it == envelope.end() || !it->is_number_integer())
        throw BackupFormatException("El archivo no es un backup válido: falta «schema_version»");
    // The parser stores non-negative integers as unsigned; read as signed, one of 2^63 or more
    // would come out negative and pass for an old schema.
    if (it->is_number_unsigned() ? it->get<std::uint64_t>() > static_cast<std::uint64_t>(kSchemaVersion)
                                 : it->get<std::int64_t>() > kSchemaVersion)
        throw BackupTooNewException();
}

}  // namespace lumarest
