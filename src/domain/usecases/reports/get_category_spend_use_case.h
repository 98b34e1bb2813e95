#pragma once

#include <optional>
#include <string>

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/reports/records/month_records.h"
#include "domain/time/clock.h"

namespace lumarest {

// The month's expenses and card charges in one category, matched exactly
// (case-sensitive; "transfer" gives the expense legs of transfers). Run inside a ledger job.
class GetCategorySpendUseCase {
public:
    GetCategorySpendUseCase(TransactionRepository& transactions, const Clock& clock)
        : transactions_(transactions), clock_(clock) {}

    // Absent month means today's. Always a success.
    Result<CategorySpend> call(const std::string& category, std::optional<DateOnly> month = std::nullopt);

private:
    TransactionRepository& transactions_;
    const Clock& clock_;
};

}  // namespace lumarest
