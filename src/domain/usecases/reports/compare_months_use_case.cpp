/*
 * Runs the same summary for both dates and compares their expenses alone, returning the first
 * failure met; the difference is positive when spending has grown.
 */
#include "domain/usecases/reports/compare_months_use_case.h"

namespace lumarest {

Result<MonthComparison> CompareMonthsUseCase::call(const DateOnly& current, const DateOnly& previous) {
    const auto now = summary_.call(current);
    if (!now.isSuccess()) return now.failure();
    const auto before = summary_.call(previous);
    if (!before.isSuccess()) return before.failure();
    const Money diff = now.value().expense - before.value().expense;
    const Money base = before.value().expense;
    // A zero base gives 0 rather than a division by zero; 150.00 after 120.00 gives 30 / 120 * 100
    // = 25.
    const double percent = base.isZero() ? 0.0 : diff.asDouble() / base.asDouble() * 100;
    return Result<MonthComparison>::success({now.value(), before.value(), diff, percent});
}

}  // namespace lumarest
