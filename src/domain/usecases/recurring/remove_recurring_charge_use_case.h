#pragma once

#include "domain/repositories/repositories.h"
#include "domain/usecases/common/remove_by_id.h"

namespace lumarest {

// Deletes a fixed charge or plan. Its postings keep their recurringId, no
// balance moves and no history entry is written.
class RemoveRecurringChargeUseCase final : public RemoveById<RecurringChargeRepository> {
public:
    using RemoveById::RemoveById;
};

}  // namespace lumarest
