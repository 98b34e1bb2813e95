#pragma once

#include "domain/usecases/reports/get_monthly_summary_use_case.h"

namespace lumarest {

// The spending of one month against another. Run inside a ledger job.
class CompareMonthsUseCase {
public:
    explicit CompareMonthsUseCase(GetMonthlySummaryUseCase summary) : summary_(summary) {}

    // Passes on the first failure of the summaries (the current month's is asked first).
    Result<MonthComparison> call(const DateOnly& current, const DateOnly& previous);

private:
    GetMonthlySummaryUseCase summary_;
};

}  // namespace lumarest
