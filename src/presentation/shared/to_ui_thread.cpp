/*
 * Turns the exception being handled into text by rethrowing it, so a call outside a catch block
 * ends in std::terminate.
 */
#include "presentation/shared/to_ui_thread.h"

#include <exception>

namespace lumarest {

QString describeCurrentException() {
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    } catch (...) {
        return QStringLiteral("error desconocido");
    }
}

}  // namespace lumarest
