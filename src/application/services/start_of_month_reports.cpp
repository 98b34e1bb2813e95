/*
 * Words the results of the start-of-month work in Spanish: a count first, then an indented line
 * for each skipped item.
 */
#include "application/services/start_of_month_reports.h"

namespace lumarest {
namespace {

// Only 1 takes the singular, so 0 gives "0 cargos aplicados".
std::string counted(int n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string describeMonthlyInit(const MonthlyInitResult& result) {
    if (result.alreadyRanThisMonth) return "ya se ejecutó este mes";
    std::string text = counted(result.appliedCount, "cargo aplicado", "cargos aplicados");
    if (result.skippedDescriptions.empty()) return text;
    // Two skipped items after three charges give "3 cargos aplicados; 2 omitidos:" and then two
    // lines.
    text += "; " + counted(static_cast<int>(result.skippedDescriptions.size()), "omitido", "omitidos") + ":";
    for (const auto& skipped : result.skippedDescriptions) text += "\n  - " + skipped;
    return text;
}

std::string describeCardRefresh(int cardsRefreshed) {
    return counted(cardsRefreshed, "tarjeta actualizada", "tarjetas actualizadas");
}

}  // namespace lumarest
