/*
 * Builds the two texts of a cloud failure from its case and data. The user's message is fixed at
 * construction and kept by std::runtime_error, while the log text is assembled on each call to
 * describe().
 */
#include "domain/failures/backup_storage_exception.h"

namespace lumarest {

// The base is initialised first, so messageFor reads `data` before it is moved into `data_`; being
// static, it needs no members that do not exist yet.
BackupStorageException::BackupStorageException(Case kind, std::string data)
    : std::runtime_error(messageFor(kind, data)), case_(kind), data_(std::move(data)) {}

std::string BackupStorageException::messageFor(Case kind, const std::string& data) {
    switch (kind) {
        case Case::authenticationRequired: return "Necesitas iniciar sesión para usar el backup en la nube.";
        case Case::authenticationExpired: return "Tu sesión expiró. Inicia sesión de nuevo para continuar.";
        case Case::quotaExceeded: return "Se alcanzó el límite de almacenamiento de tu cuenta.";
        case Case::fileNotFound: return "No se encontró el backup \"" + data + "\".";
        case Case::networkError: return "No se pudo conectar a la nube. Verifica tu conexión a internet.";
        // Leaves the raw text out of the user's message; only describe() shows it. With no default
        // label, compilers can warn when a new case is not handled.
        case Case::unknown: break;
    }
    return "Ocurrió un error inesperado al conectar con la nube.";
}

std::string BackupStorageException::describe() const {
    const std::string prefix = "BackupStorageException.";
    switch (case_) {
        case Case::authenticationRequired: return prefix + "authenticationRequired()";
        case Case::authenticationExpired: return prefix + "authenticationExpired()";
        case Case::quotaExceeded: return prefix + "quotaExceeded()";
        case Case::fileNotFound: return prefix + "fileNotFound(filename: " + data_ + ")";
        case Case::networkError: return prefix + "networkError()";
        case Case::unknown: break;
    }
    return prefix + "unknown(raw: " + data_ + ")";
}

}  // namespace lumarest
