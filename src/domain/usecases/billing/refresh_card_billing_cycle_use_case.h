#pragma once

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "platform/clock.h"

namespace lumarest {

// Once a card's cut-off has passed, recomputes its figures from its card charges:
// the cycle that just closed becomes `nextPayment`, the charges since that
// cut-off (up to today) `monthlySpent`. `lastReset` records the cut-off, so
// later runs in the same cycle leave the card, and the incremental updates made
// since, alone. Run inside a ledger job.
class RefreshCardBillingCycleUseCase {
public:
    RefreshCardBillingCycleUseCase(CardRepository& cards, TransactionRepository& transactions, const Clock& clock)
        : cards_(cards), transactions_(transactions), clock_(clock) {}

    // The number of cards rewritten. Never a failure.
    Result<int> call();

private:
    CardRepository& cards_;
    TransactionRepository& transactions_;
    const Clock& clock_;
};

}  // namespace lumarest
