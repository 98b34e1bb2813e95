/*
 * Turns the results of the first two start-up stages into stage outcomes, where skipped items
 * appear both in the summary text and as a separate list.
 */
#include "application/startup/start_of_month_reports.h"

namespace lumarest {
namespace {

std::string counted(int n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// With 3 charges applied and one skipped line "x", the summary reads "3 cargos aplicados; 1
// omitido:" followed by "  - x" on a line of its own.
StageOutcome withSkipped(std::string summary, const std::vector<std::string>& skipped) {
    if (skipped.empty()) return {std::move(summary), {}};
    summary += "; " + counted(static_cast<int>(skipped.size()), "omitido", "omitidos") + ":";
    for (const auto& line : skipped) summary += "\n  - " + line;
    return {std::move(summary), skipped};
}

}  // namespace

StageOutcome describeMonthlyInit(const MonthlyInitResult& result) {
    // Checked first, since the counts say nothing useful when no charges were handled.
    if (result.alreadyRanThisMonth) return {"ya se ejecutó este mes", {}};
    return withSkipped(counted(result.appliedCount, "cargo aplicado", "cargos aplicados"),
                       result.skippedDescriptions);
}

StageOutcome describeCardRefresh(const CardRefreshResult& result) {
    return withSkipped(counted(result.refreshedCount, "tarjeta actualizada", "tarjetas actualizadas"),
                       result.skippedDescriptions);
}

}  // namespace lumarest
