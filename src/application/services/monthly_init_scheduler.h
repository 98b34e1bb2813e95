#pragma once

#include "domain/usecases/monthly/monthly_init_use_case.h"

namespace lumarest {

// Start-up stage 1 and the wallet's "simulate start of month": runs the monthly
// initialisation with the shared identifier generator. Run inside one ledger job.
class MonthlyInitScheduler {
public:
    MonthlyInitScheduler(MonthlyInitUseCase& monthlyInit, IdGenerator newId)
        : monthlyInit_(monthlyInit), newId_(std::move(newId)) {}

    Result<MonthlyInitResult> ensureRun() { return monthlyInit_.call(newId_); }

private:
    MonthlyInitUseCase& monthlyInit_;
    IdGenerator newId_;
};

}  // namespace lumarest
