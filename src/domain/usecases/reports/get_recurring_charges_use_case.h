#pragma once

#include <vector>

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"

namespace lumarest {

// Every recurring charge and instalment plan, as the repository lists them. Run inside a ledger job.
class GetRecurringChargesUseCase {
public:
    explicit GetRecurringChargesUseCase(RecurringChargeRepository& charges) : charges_(charges) {}

    // Always a success.
    Result<std::vector<RecurringCharge>> call() { return Result<std::vector<RecurringCharge>>::success(charges_.getAll()); }

private:
    RecurringChargeRepository& charges_;
};

}  // namespace lumarest
