/*
 * Settles the target month, fetches only that month's transaction figures, and leaves the counting
 * rules and the arithmetic to computeMonthlySummary.
 */
#include "domain/usecases/reports/get_monthly_summary_use_case.h"

#include "domain/usecases/reports/monthly_summary.h"

namespace lumarest {

Result<MonthlySummary> GetMonthlySummaryUseCase::call(std::optional<DateOnly> month) {
    const DateOnly target = month.value_or(clock_.today());
    return Result<MonthlySummary>::success(
        computeMonthlySummary(transactions_.findFigures(monthsQuery(target, target)), target));
}

}  // namespace lumarest
