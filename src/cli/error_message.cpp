/*
 * Picks the Spanish sentence for an exception by its dynamic type, adding the exception's own text
 * except when memory ran out.
 */
#include "cli/error_message.h"

#include <new>
#include <stdexcept>
#include <system_error>

namespace lumarest {

std::string errorMessage(const std::exception& error) {
    const std::string detail = error.what();
    if (dynamic_cast<const std::bad_alloc*>(&error)) return "Error: memoria insuficiente para completar la operación";
    // Must come before the next test: std::system_error derives from std::runtime_error and would
    // otherwise be caught there.
    if (dynamic_cast<const std::system_error*>(&error)) return "Error del sistema (" + detail + ")";
    if (dynamic_cast<const std::runtime_error*>(&error)) return "Error: " + detail;
    return "Error inesperado; no se completó la operación (" + detail + ")";
}

}  // namespace lumarest
