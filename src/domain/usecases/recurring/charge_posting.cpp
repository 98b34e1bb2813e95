/*
 * Records the transaction for one occurrence of a charge and moves the figures that go with it.
 * For a fixed charge, checkFixed looks up the account and card, and postFixed computes the new
 * figures from those same copies, so neither may change between the two calls. For an instalment
 * the caller passes the card in. The posting methods test no amounts or balances, leaving that to
 * the steps before them.
 */
#include "domain/usecases/recurring/charge_posting.h"

#include "domain/usecases/common/balance_moves.h"

namespace lumarest {
namespace {

// A stored plan always knows its total; one that does not (damaged or restored
// data) is posted without a number rather than with a made-up one.
std::string installmentPrefix(const RecurringCharge& plan, int number) {
    if (!plan.totalInstallments) return "[Cuota] ";
    // The fourth of twelve gives "[Cuota 4/12] ".
    return "[Cuota " + std::to_string(number) + "/" + std::to_string(*plan.totalInstallments) + "] ";
}

}  // namespace

Result<ChargePosting::FixedTargets> ChargePosting::checkFixed(const RecurringCharge& charge) {
    FixedTargets targets;
    if (charge.account) {
        targets.account = accounts_.findByIdOrName(*charge.account);
        if (!targets.account) return DomainFailure::notFound("Account", *charge.account);
        // A balance equal to the amount passes: 50.00 against a charge of 50.00 leaves the account
        // at zero.
        if (targets.account->balance < charge.monthlyAmount)
            return DomainFailure::insufficientBalance(targets.account->id);
    }
    if (charge.card) targets.card = cards_.findByIdOrName(*charge.card);
    return Result<FixedTargets>::success(std::move(targets));
}

void ChargePosting::postFixed(const RecurringCharge& charge, const FixedTargets& targets, DateOnly date,
                              const IdGenerator& newId) {
    // The type and card come from the charge, not from the lookup, so a charge whose card was not
    // found is still recorded as a card charge, though no card's spending is raised.
    transactions_.add(Transaction{.id = newId(),
                                  .type = charge.card ? TxType::creditCharge : TxType::expense,
                                  .amount = charge.monthlyAmount,
                                  .description = "[Fijo] " + charge.description,
                                  .category = charge.category,
                                  .date = date,
                                  .createdAt = clock_.now(),
                                  .card = charge.card,
                                  .account = charge.account,
                                  .transferId = std::nullopt,
                                  .debtId = std::nullopt,
                                  .recurringId = charge.id});
    // Card and account are handled independently: a stored charge that resolves to both raises the
    // card's spending and also lowers the account's balance.
    if (targets.card) cards_.update(withSpentRaisedBy(*targets.card, charge.monthlyAmount));
    if (targets.account) accounts_.add(withBalanceChangedBy(*targets.account, -charge.monthlyAmount));
}

// Only records the posting; counting the plan down is left to the caller. No account is touched,
// so there is no balance to check.
void ChargePosting::postInstallment(const RecurringCharge& plan, int number, const std::optional<Card>& card,
                                    DateOnly date, const IdGenerator& newId) {
    transactions_.add(Transaction{.id = newId(),
                                  .type = TxType::creditCharge,
                                  .amount = plan.monthlyAmount,
                                  .description = installmentPrefix(plan, number) + plan.description,
                                  .category = plan.category,
                                  .date = date,
                                  .createdAt = clock_.now(),
                                  .card = plan.card,
                                  .account = std::nullopt,
                                  .transferId = std::nullopt,
                                  .debtId = std::nullopt,
                                  .recurringId = plan.id});
    if (card) cards_.update(withSpentRaisedBy(*card, plan.monthlyAmount));
}

}  // namespace lumarest
