#pragma once

#include <optional>
#include <string_view>

#include "domain/usecases/reports/get_monthly_summary_use_case.h"

namespace lumarest {

// The `config` key of the monthly budget: cents as a decimal integer text, optionally signed.
inline constexpr std::string_view kMonthlyBudgetKey = "monthly_budget";

// `spent` against the monthly budget stored in `config`.
BudgetStatus budgetStatusOf(ConfigRepository& config, const Money& spent);

// The month's spending against the monthly budget. Run inside a ledger job.
class GetBudgetStatusUseCase {
public:
    GetBudgetStatusUseCase(ConfigRepository& config, GetMonthlySummaryUseCase summary)
        : config_(config), summary_(summary) {}

    // Absent month means today's. Passes on a failure of the summary.
    Result<BudgetStatus> call(std::optional<DateOnly> month = std::nullopt);

private:
    ConfigRepository& config_;
    GetMonthlySummaryUseCase summary_;
};

}  // namespace lumarest
