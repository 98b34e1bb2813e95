#pragma once

#include <string>

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"

namespace lumarest {

// Deletes a fixed charge or plan. Its postings keep their recurringId and no
// balance moves; an unknown id succeeds and changes nothing.
class RemoveRecurringChargeUseCase {
public:
    explicit RemoveRecurringChargeUseCase(RecurringChargeRepository& charges) : charges_(charges) {}

    Result<> call(const std::string& id) {
        charges_.remove(id);
        return Result<>::success();
    }

private:
    RecurringChargeRepository& charges_;
};

}  // namespace lumarest
