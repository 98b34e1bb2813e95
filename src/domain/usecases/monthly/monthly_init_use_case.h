#pragma once

#include "domain/entities/recurring_charge.h"
#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/monthly/monthly_init_result.h"
#include "domain/usecases/recurring/apply_recurring_charge_use_case.h"
#include "platform/clock.h"
#include "platform/id_generator.h"

namespace lumarest {

// Whether a charge falls due in `today`'s month: an instalment plan every
// month; a fixed charge in its start month and every period of its frequency
// after it (the days play no part), never before its start month.
bool isDueThisMonth(const RecurringCharge& charge, const DateOnly& today);

// Once per calendar month, posts every automatic charge that falls due in it.
// The "monthly_init" flag, set to the month before any charge is posted, makes
// later calls in the month do nothing. Run it as one ledger job: when a database
// error stops it, the rollback takes the flag back with the postings, so the
// next start runs it again and no charge is ever posted twice in a month.
class MonthlyInitUseCase {
public:
    MonthlyInitUseCase(MonthFlagsRepository& flags, RecurringChargeRepository& charges,
                       ApplyRecurringChargeUseCase& apply, const Clock& clock)
        : flags_(flags), charges_(charges), apply_(apply), clock_(clock) {}

    // Never a failure: charges the apply operation refuses are listed in the result.
    Result<MonthlyInitResult> call(const IdGenerator& newId);

private:
    MonthFlagsRepository& flags_;
    RecurringChargeRepository& charges_;
    ApplyRecurringChargeUseCase& apply_;
    const Clock& clock_;
};

}  // namespace lumarest
