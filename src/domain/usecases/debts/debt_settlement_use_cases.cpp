/*
 * Settles a debt in either direction through one routine, where the direction picks the sign of
 * the account's move and the transaction's type, text and category. All checks come before the
 * three writes, so a refusal changes nothing.
 */
#include "domain/usecases/debts/debt_settlement_use_cases.h"

#include "domain/entities/ledger_category_keys.h"
#include "domain/usecases/common/balance_moves.h"

namespace lumarest {

Result<> DebtSettlement::settle(Direction direction, const std::string& debtId, const std::string& accountRef,
                                Money amount, const IdGenerator& newId) {
    const bool paying = direction == Direction::pay;
    // The direction alone sets the sign, so a negative amount would turn a payment into a deposit.
    if (!amount.isPositive()) return DomainFailure::invalidAmount();
    const auto debt = debts_.findById(debtId);
    if (!debt) return DomainFailure::notFound("Debt", debtId);
    const auto account = accounts_.findByIdOrName(accountRef);
    if (!account) return DomainFailure::notFound("Account", accountRef);
    // Paying out the exact balance is allowed; collecting needs no funds in the account.
    if (paying && account->balance < amount) return DomainFailure::insufficientBalance(account->id);

    // Overpaying is not refused: the debt stops at zero, the account and the
    // transaction carry the whole amount.
    const Money remaining = atLeastZero(debt->amount - amount);
    // Paying 150 on a debt of 100 leaves it at zero and paid, while the account drops by 150. A
    // debt marked paid that still has an amount left after this becomes pending again.
    debts_.add(copyWith(*debt, [&](Debt& d) {
        d.amount = remaining;
        d.status = remaining.isZero() ? DebtStatus::paid : DebtStatus::pending;
    }));
    accounts_.add(withBalanceChangedBy(*account, paying ? -amount : amount));
    transactions_.add(Transaction{
        .id = newId(),
        .type = paying ? TxType::expense : TxType::income,
        .amount = amount,
        .description = (paying ? "Pago deuda: " : "Cobro deuda: ") + debt->name + " (" + debt->debtorName + ")",
        .category = std::string(paying ? kDebtPaymentCategory : kLoanRepaymentCategory),
        .date = clock_.today(),
        .createdAt = clock_.now(),
        .card = std::nullopt,
        .account = account->name,
        .transferId = std::nullopt,
        .debtId = debt->id,
        .recurringId = std::nullopt});
    return Result<>::success();
}

}  // namespace lumarest
