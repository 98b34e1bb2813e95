#pragma once

#include "domain/failures/result.h"
#include "domain/usecases/billing/card_refresh_result.h"
#include "domain/repositories/repositories.h"
#include "domain/time/clock.h"

namespace lumarest {

// Once a card's cut-off has passed, recomputes its figures from its card charges:
// the cycle that just closed becomes `nextPayment`, the charges since that
// cut-off (up to today) `monthlySpent`. `lastReset` records the cut-off, so
// later runs in the same cycle leave the card, and the incremental updates made
// since, alone. Each card is written as a step of its own. Run inside a ledger job.
class RefreshCardBillingCycleUseCase {
public:
    RefreshCardBillingCycleUseCase(CardRepository& cards, TransactionRepository& transactions, LedgerSteps& steps,
                                   const Clock& clock)
        : cards_(cards), transactions_(transactions), steps_(steps), clock_(clock) {}

    // The cards rewritten, and those skipped: a card whose row cannot be read,
    // or whose charges cannot be read, or whose write raises a row-level error
    // keeps its figures and `lastReset`, and the others go on. Never a failure;
    // only an error of the database itself ends the run.
    Result<CardRefreshResult> call();

private:
    CardRepository& cards_;
    TransactionRepository& transactions_;
    LedgerSteps& steps_;
    const Clock& clock_;
};

}  // namespace lumarest
