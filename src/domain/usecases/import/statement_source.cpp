/*
 * Translates between a statement format and its short name by exact, case-sensitive comparison.
 * Since "qfx" reads as ofx, a name passed through both functions can come back as "ofx".
 */
#include "domain/usecases/import/statement_source.h"

namespace lumarest {

std::optional<StatementFormat> statementFormatNamed(std::string_view name) {
    if (name == "csv") return StatementFormat::csv;
    if (name == "ofx" || name == "qfx") return StatementFormat::ofx;
    if (name == "qif") return StatementFormat::qif;
    return std::nullopt;
}

const char* statementFormatName(StatementFormat format) {
    switch (format) {
    case StatementFormat::csv: return "csv";
    case StatementFormat::ofx: return "ofx";
    case StatementFormat::qif: return "qif";
    }
    return "";
}

}  // namespace lumarest
