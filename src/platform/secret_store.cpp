/*
 * Builds the exception with a fixed Spanish message, keeping the platform's text apart in detail_.
 */
#include "platform/secret_store.h"

namespace lumarest {

SecretStoreUnavailable::SecretStoreUnavailable(std::string detail)
    : std::runtime_error("No hay un almacén seguro de claves disponible."), detail_(std::move(detail)) {}

}  // namespace lumarest
