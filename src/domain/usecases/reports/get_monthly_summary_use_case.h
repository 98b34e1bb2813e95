#pragma once

#include <optional>

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/reports/records/month_records.h"
#include "domain/time/clock.h"

namespace lumarest {

// A month's income, expenses, balance and expenses per category. Run inside a ledger job.
class GetMonthlySummaryUseCase {
public:
    GetMonthlySummaryUseCase(TransactionRepository& transactions, const Clock& clock)
        : transactions_(transactions), clock_(clock) {}

    // Only the year and month of `month` count; absent means today's month. Always a success.
    Result<MonthlySummary> call(std::optional<DateOnly> month = std::nullopt);

private:
    TransactionRepository& transactions_;
    const Clock& clock_;
};

}  // namespace lumarest
