#pragma once

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/reports/records/ledger_records.h"

namespace lumarest {

// What is owed to and by the user, over pending debts. Run inside a ledger job.
class GetDebtSummaryUseCase {
public:
    explicit GetDebtSummaryUseCase(DebtRepository& debts) : debts_(debts) {}

    // Always a success.
    Result<DebtSummary> call();

private:
    DebtRepository& debts_;
};

}  // namespace lumarest
