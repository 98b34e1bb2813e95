#include "data/backup/backup_envelope.h"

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

void ensureBackupMagic(const nlohmann::json& envelope) {
    const auto it = envelope.find("magic");
    if (it == envelope.end() || *it != kBackupMagic) throw BackupMagicMismatchException();
}

void ensureSupportedSchema(const nlohmann::json& envelope) {
    const auto it = envelope.find("schema_version");
    if (it == envelope.end() || !it->is_number_integer())
        throw BackupFormatException("El archivo no es un backup válido: falta «schema_version»");
    if (it->is_number_unsigned() ? it->get<std::uint64_t>() > static_cast<std::uint64_t>(kSchemaVersion)
                                 : it->get<std::int64_t>() > kSchemaVersion)
        throw BackupTooNewException();
}

}  // namespace lumarest
