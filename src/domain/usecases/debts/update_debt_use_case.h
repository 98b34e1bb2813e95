#pragma once

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"

namespace lumarest {

// Stores a corrected debt as passed (the caller copies the one it shows with
// the fields changed).
class UpdateDebtUseCase {
public:
    explicit UpdateDebtUseCase(DebtRepository& debts) : debts_(debts) {}

    // The one failure: invalidAmount for a negative amount; zero is accepted.
    Result<> call(const Debt& debt) {
        if (debt.amount.isNegative()) return DomainFailure::invalidAmount();
        debts_.add(debt);
        return Result<>::success();
    }

private:
    DebtRepository& debts_;
};

}  // namespace lumarest
