#include "domain/usecases/transactions/delete_transaction_use_case.h"

#include <algorithm>

#include "domain/entities/ledger_category_keys.h"
#include "domain/usecases/billing/card_billing_cycle.h"
#include "domain/usecases/billing/card_charges.h"
#include "domain/usecases/common/balance_moves.h"

namespace lumarest {
namespace {

bool isTransferLeg(const Transaction& t) { return t.category == kTransferCategory && t.transferId; }

bool isDebtSettlement(const Transaction& t) {
    return t.debtId && (t.category == kDebtPaymentCategory || t.category == kLoanRepaymentCategory);
}

// What deleting gives back to the transaction's account; a card charge never moved it.
Money accountRefund(const Transaction& t) {
    switch (t.type) {
    case TxType::expense:
    case TxType::creditPayment: return t.amount;
    case TxType::income: return -t.amount;
    default: return Money::zero();
    }
}

}  // namespace

Result<> DeleteTransactionUseCase::call(const std::string& id) {
    const auto transaction = transactions_.findById(id);
    if (!transaction) return DomainFailure::notFound("Transaction", id);
    if (isTransferLeg(*transaction)) {
        deleteTransfer(*transaction);
        return Result<>::success();
    }
    const Transaction& t = *transaction;
    const Money refund = accountRefund(t);
    const bool cardCharge = t.card && t.type == TxType::creditCharge;
    const bool cardPayment = t.card && t.type == TxType::creditPayment;

    // Every partner is looked up before the first write.
    const auto account = t.account && !refund.isZero() ? accounts_.findByIdOrName(*t.account) : std::nullopt;
    const auto debt = isDebtSettlement(t) ? debts_.findById(*t.debtId) : std::nullopt;
    const auto card = cardCharge || cardPayment ? cards_.findByIdOrName(*t.card) : std::nullopt;
    const auto plan = cardCharge && t.recurringId ? charges_.findById(*t.recurringId) : std::nullopt;
    const auto archivedPlan = cardCharge && t.recurringId && !plan ? history_.findById(*t.recurringId) : std::nullopt;

    std::optional<Card> cardAfter;
    if (card) cardAfter = cardCharge ? withSpentLoweredBy(*card, t.amount) : withPaymentUndone(*card, t);

    transactions_.remove(t.id);
    if (account) accounts_.add(withBalanceChangedBy(*account, refund));
    if (debt)
        debts_.add(copyWith(*debt, [&](Debt& d) {
            d.amount = d.amount + t.amount;
            d.status = DebtStatus::pending;
        }));
    if (cardAfter) cards_.update(*cardAfter);
    if (plan) giveInstallmentBack(*plan);
    if (archivedPlan) reactivate(*archivedPlan);
    return Result<>::success();
}

void DeleteTransactionUseCase::deleteTransfer(const Transaction& deleted) {
    const auto legs = transactions_.findByTransferId(*deleted.transferId);
    const auto firstOf = [&](TxType type) {
        const auto it = std::find_if(legs.begin(), legs.end(), [&](const Transaction& t) { return t.type == type; });
        return it == legs.end() ? nullptr : &*it;
    };
    const auto accountOf = [&](const Transaction* leg) -> std::optional<Account> {
        if (!leg || !leg->account) return std::nullopt;
        return accounts_.findByIdOrName(*leg->account);
    };
    auto source = accountOf(firstOf(TxType::expense));
    auto destination = accountOf(firstOf(TxType::income));

    for (const auto& leg : legs) transactions_.remove(leg.id);
    if (source) {
        source = withBalanceChangedBy(*source, deleted.amount);
        accounts_.add(*source);
    }
    if (destination) {
        // Legs naming one account move it back and forth: apply both to one copy.
        if (source && source->id == destination->id) destination = source;
        accounts_.add(withBalanceChangedBy(*destination, -deleted.amount));
    }
}

Card DeleteTransactionUseCase::withPaymentUndone(const Card& card, const Transaction& payment) {
    // Without a refresh there is no computed statement to hold the figure to.
    if (!card.lastReset) return withNextPaymentChangedBy(card, payment.amount);
    // A payment dated before the cut-off of the last refresh was left out when
    // that statement was computed: it no longer lowers the figure.
    if (payment.date.isBefore(*card.lastReset)) return card;
    // Give back what the payment took off, at most: a payment floored at zero
    // took off no more than the statement. A figure already above the
    // statement (set by hand) is never lowered.
    const DateOnly cutoff = *card.lastReset;
    const DateOnly previousCutoff = CardBillingCycle::cutoffInAdjacentMonth(cutoff, card.cutoffDay, -1);
    TransactionQuery cycle;
    cycle.from = previousCutoff;
    cycle.to = cutoff;
    cycle.types = {TxType::creditCharge};
    const Money statement = sumCardCharges(transactions_.find(cycle), card.name, previousCutoff, cutoff);
    const Money ceiling = std::max(statement, card.nextPayment);
    Card restored = card;
    restored.nextPayment = std::min(card.nextPayment + payment.amount, ceiling);
    return restored;
}

void DeleteTransactionUseCase::giveInstallmentBack(const RecurringCharge& plan) {
    // A fixed charge has no count to give back. There is no upper bound: the
    // count may exceed what is left of the plan.
    if (plan.type != RecurringType::installment) return;
    charges_.add(copyWith(plan, [](RecurringCharge& p) {
        p.remainingInstallments = p.remainingInstallments.value_or(0) + 1;
    }));
}

void DeleteTransactionUseCase::reactivate(const InstallmentHistory& archived) {
    // The plan kept its id in the history: it comes back with one instalment to go.
    charges_.add(RecurringCharge{.id = archived.id,
                                 .type = RecurringType::installment,
                                 .description = archived.description,
                                 .automatic = true,
                                 .category = archived.category.value_or("other"),
                                 .monthlyAmount = archived.monthlyAmount,
                                 .startDate = archived.startDate,
                                 .createdAt = clock_.now(),
                                 .card = archived.card,
                                 .account = std::nullopt,
                                 .totalAmount = archived.totalAmount,
                                 .totalInstallments = archived.totalInstallments,
                                 .remainingInstallments = 1,
                                 .frequency = RecurringFrequency::monthly});
    history_.remove(archived.id);
}

}  // namespace lumarest
