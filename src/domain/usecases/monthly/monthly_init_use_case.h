#pragma once

#include "domain/entities/recurring_charge.h"
#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/monthly/monthly_init_result.h"
#include "domain/usecases/recurring/apply_recurring_charge_use_case.h"
#include "domain/time/clock.h"
#include "domain/value_objects/id_generator.h"

namespace lumarest {

// Whether a charge falls due in `today`'s month: an instalment plan every
// month; a fixed charge in its start month and every period of its frequency
// after it (the days play no part), never before its start month.
bool isDueThisMonth(const RecurringCharge& charge, const DateOnly& today);

// Once per calendar month, posts every automatic charge that falls due in it.
// The "monthly_init" flag is written, as a step of its own, before any charge
// is posted, and makes later calls in the month do nothing; each charge is then
// posted as a step of its own. Run as a job without a transaction of its own,
// each step commits: a run that stops part-way never posts a charge twice and
// never blocks the next start (the charges it did not reach wait for next month).
class MonthlyInitUseCase {
public:
    MonthlyInitUseCase(MonthFlagsRepository& flags, RecurringChargeRepository& charges,
                       ApplyRecurringChargeUseCase& apply, LedgerSteps& steps, const Clock& clock)
        : flags_(flags), charges_(charges), apply_(apply), steps_(steps), clock_(clock) {}

    // Never a failure. A charge the apply operation refuses, one whose stored
    // row cannot be read, and one that raises a row-level error (a name that
    // matches two accounts) is listed in the result, with nothing of it written,
    // and the run goes on. Only an error of the database itself ends the run.
    Result<MonthlyInitResult> call(const IdGenerator& newId);

private:
    MonthFlagsRepository& flags_;
    RecurringChargeRepository& charges_;
    ApplyRecurringChargeUseCase& apply_;
    LedgerSteps& steps_;
    const Clock& clock_;
};

}  // namespace lumarest
