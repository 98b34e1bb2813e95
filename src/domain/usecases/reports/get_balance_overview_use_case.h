#pragma once

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/reports/records/ledger_records.h"

namespace lumarest {

// What the user's own accounts hold and how far each card is used. Run inside a ledger job.
class GetBalanceOverviewUseCase {
public:
    GetBalanceOverviewUseCase(AccountRepository& accounts, CardRepository& cards) : accounts_(accounts), cards_(cards) {}

    // Always a success.
    Result<BalanceOverview> call();

private:
    AccountRepository& accounts_;
    CardRepository& cards_;
};

}  // namespace lumarest
