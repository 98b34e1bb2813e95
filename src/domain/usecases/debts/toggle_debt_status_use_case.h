#pragma once

#include <string>

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "domain/time/clock.h"

namespace lumarest {

// Switches a debt between pending and paid by hand; the amount stays as it is.
class ToggleDebtStatusUseCase {
public:
    ToggleDebtStatusUseCase(DebtRepository& debts, const Clock& clock) : debts_(debts), clock_(clock) {}

    // The one failure: notFound ("Debt", id).
    Result<> call(const std::string& id) {
        const auto debt = debts_.findById(id);
        if (!debt) return DomainFailure::notFound("Debt", id);
        debts_.add(copyWith(*debt, [&](Debt& d) {
            d.status = d.status == DebtStatus::pending ? DebtStatus::paid : DebtStatus::pending;
            d.updatedAt = clock_.now();
        }));
        return Result<>::success();
    }

private:
    DebtRepository& debts_;
    const Clock& clock_;
};

}  // namespace lumarest
