#pragma once

#include "domain/usecases/billing/refresh_card_billing_cycle_use_case.h"

namespace lumarest {

// Start-up stage 2: brings every card's cycle figures up to date. Run as a
// ledger job, after monthly initialisation has posted the month's charges.
class CardBillingCycleScheduler {
public:
    explicit CardBillingCycleScheduler(RefreshCardBillingCycleUseCase& refresh) : refresh_(refresh) {}

    Result<CardRefreshResult> ensureRun() { return refresh_.call(); }

private:
    RefreshCardBillingCycleUseCase& refresh_;
};

}  // namespace lumarest
