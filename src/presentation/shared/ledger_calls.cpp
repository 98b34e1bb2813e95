/*
 * Puts the exception being handled into words.
 */
#include "presentation/shared/ledger_calls.h"

namespace lumarest {

QString describeCurrentException() {
    try {
        // Call this only from a catch block: with no exception in flight, a bare throw ends the
        // program.
        throw;
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    } catch (...) {
        return QStringLiteral("error desconocido");
    }
}

}  // namespace lumarest
