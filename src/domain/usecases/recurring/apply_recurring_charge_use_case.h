#pragma once

#include <optional>
#include <string>

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/recurring/charge_posting.h"
#include "domain/time/clock.h"
#include "domain/value_objects/id_generator.h"

namespace lumarest {

// Posts one occurrence of a stored fixed charge or instalment plan. A plan
// counts its remaining instalments down; posting the last one archives it into
// the instalment history under the same id. Run it inside a ledger job.
class ApplyRecurringChargeUseCase {
public:
    ApplyRecurringChargeUseCase(RecurringChargeRepository& charges, InstallmentHistoryRepository& history,
                                TransactionRepository& transactions, CardRepository& cards,
                                AccountRepository& accounts, const Clock& clock)
        : charges_(charges), history_(history), posting_(transactions, accounts, cards, clock), cards_(cards),
          clock_(clock) {}

    // Posts the charge `id` dated `date` (today when omitted). Failures, each
    // before anything is written: notFound ("RecurringCharge"), invalidAmount,
    // cardOrAccountRequired, and for a charge on an account notFound
    // ("Account") or insufficientBalance. A plan with no instalments left
    // succeeds and writes nothing. Whether the charge is due is the caller's
    // concern: applying twice posts twice.
    Result<> call(const std::string& id, const IdGenerator& newId, std::optional<DateOnly> date = std::nullopt);

private:
    Result<> applyFixed(const RecurringCharge& charge, DateOnly date, const IdGenerator& newId);
    Result<> applyInstallment(const RecurringCharge& plan, DateOnly date, const IdGenerator& newId);

    RecurringChargeRepository& charges_;
    InstallmentHistoryRepository& history_;
    ChargePosting posting_;
    CardRepository& cards_;
    const Clock& clock_;
};

}  // namespace lumarest
