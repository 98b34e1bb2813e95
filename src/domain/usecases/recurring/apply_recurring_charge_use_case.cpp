/*
 * Looks a charge up by id, checks its amount and sends it to the branch for its type; both
 * branches leave the transaction and the balances to ChargePosting. A fixed charge is itself
 * unchanged by being posted, whereas a plan is stored again with one instalment fewer or, after
 * the last, moved to the history. Each refusal is returned before the first write.
 */
#include "domain/usecases/recurring/apply_recurring_charge_use_case.h"

namespace lumarest {

Result<> ApplyRecurringChargeUseCase::call(const std::string& id, const IdGenerator& newId,
                                           std::optional<DateOnly> date) {
    const auto charge = charges_.findById(id);
    if (!charge) return DomainFailure::notFound("RecurringCharge", id);
    if (!charge->monthlyAmount.isPositive()) return DomainFailure::invalidAmount();
    const DateOnly day = date.value_or(clock_.today());
    if (charge->type == RecurringType::fixed) return applyFixed(*charge, day, newId);
    return applyInstallment(*charge, day, newId);
}

Result<> ApplyRecurringChargeUseCase::applyFixed(const RecurringCharge& charge, DateOnly date,
                                                 const IdGenerator& newId) {
    if (!charge.card && !charge.account) return DomainFailure::cardOrAccountRequired();
    // Must come before postFixed, which returns nothing and so cannot refuse.
    const auto targets = posting_.checkFixed(charge);
    if (!targets.isSuccess()) return targets.failure();
    posting_.postFixed(charge, targets.value(), date, newId);
    return Result<>::success();
}

Result<> ApplyRecurringChargeUseCase::applyInstallment(const RecurringCharge& plan, DateOnly date,
                                                       const IdGenerator& newId) {
    if (!plan.card) return DomainFailure::cardOrAccountRequired();
    const int remaining = plan.remainingInstallments.value_or(0);
    if (remaining <= 0) return Result<>::success();
    // Derived from the countdown: 12 in total with 9 remaining gives 12 - 9 + 1 = 4, the fourth.
    // Without a stored total this gives 1, and the posting then leaves the number out of its
    // description.
    const int number = plan.totalInstallments.value_or(remaining) - remaining + 1;
    // A card that is not found does not stop the plan: the transaction is still recorded and the
    // countdown still moves.
    const auto card = cards_.findByIdOrName(*plan.card);
    posting_.postInstallment(plan, number, card, date, newId);
    if (remaining > 1) {
        // The copy keeps the plan's id and differs only in its count, so the next call finds the
        // same plan one instalment further on.
        charges_.add(copyWith(plan, [&](RecurringCharge& p) { p.remainingInstallments = remaining - 1; }));
        return Result<>::success();
    }
    // The last instalment: the plan moves to the history, keeping its id so
    // that deleting any of its postings can bring it back.
    history_.add(InstallmentHistory{.id = plan.id,
                                    .description = plan.description,
                                    .monthlyAmount = plan.monthlyAmount,
                                    .totalAmount = plan.totalAmount.value_or(plan.monthlyAmount),
                                    .totalInstallments = plan.totalInstallments.value_or(0),
                                    .finalPaymentDate = date,
                                    .startDate = plan.startDate,
                                    .archivedAt = clock_.now(),
                                    .card = plan.card,
                                    .category = plan.category});
    charges_.remove(plan.id);
    return Result<>::success();
}

}  // namespace lumarest
