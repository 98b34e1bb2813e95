#pragma once

#include <string>

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"
#include "domain/time/clock.h"

namespace lumarest {

// Removes one recorded transaction and undoes what recording it did:
// - an expense or income gives the account its money back (or takes it);
// - a card charge lowers the card's spending (not below zero) and gives an
//   instalment back to its plan, or brings an archived plan back to life;
// - a card payment gives the account its money back and raises the card's
//   next payment by what the payment took off it: nothing when the payment is
//   dated before the card's last refresh (that statement left it out), and
//   never more than the statement the refresh computed (a payment floored at
//   zero took off no more than that);
// - a debt payment or collection reopens and refills the debt;
// - either half of a transfer removes both halves and moves both accounts back.
// Partners that no longer exist are skipped. Every lookup runs before the
// first write, so an ambiguous reference raises before anything is removed.
// Run it inside a ledger job.
class DeleteTransactionUseCase {
public:
    DeleteTransactionUseCase(TransactionRepository& transactions, AccountRepository& accounts, CardRepository& cards,
                             DebtRepository& debts, RecurringChargeRepository& charges,
                             InstallmentHistoryRepository& history, const Clock& clock)
        : transactions_(transactions), accounts_(accounts), cards_(cards), debts_(debts), charges_(charges),
          history_(history), clock_(clock) {}

    // The only failure: notFound ("Transaction", id), with nothing changed.
    Result<> call(const std::string& id);

private:
    void deleteTransfer(const Transaction& leg);
    Card withPaymentUndone(const Card& card, const Transaction& payment);
    void giveInstallmentBack(const RecurringCharge& plan);
    void reactivate(const InstallmentHistory& archivedPlan);

    TransactionRepository& transactions_;
    AccountRepository& accounts_;
    CardRepository& cards_;
    DebtRepository& debts_;
    RecurringChargeRepository& charges_;
    InstallmentHistoryRepository& history_;
    const Clock& clock_;
};

}  // namespace lumarest
