/*
 * Each call returns the first failure it meets and touches the repository only after its last
 * check, so a refused card leaves the store as it was. Adding and updating share one test for the
 * two billing days.
 */
#include "domain/usecases/cards/card_use_cases.h"

#include "domain/usecases/common/text.h"

namespace lumarest {
namespace {

bool isBillingDay(int day) { return day >= 1 && day <= 31; }

}  // namespace

Result<> AddCardUseCase::call(const Input& input, const IdGenerator& newId) {
    if (isBlank(input.name)) return DomainFailure::requiredField("name");
    if (!input.limit.isPositive()) return DomainFailure::invalidAmount();
    if (!isBillingDay(input.cutoffDay) || !isBillingDay(input.paymentDueDay))
        return DomainFailure::invalidBillingDay();
    cards_.add(Card{.id = newId(),
                    .name = input.name,
                    .limit = input.limit,
                    .color = input.color,
                    .monthlySpent = Money::zero(),
                    .nextPayment = Money::zero(),
                    .cutoffDay = input.cutoffDay,
                    .paymentDueDay = input.paymentDueDay,
                    .createdAt = clock_.now(),
                    .lastReset = std::nullopt});
    return Result<>::success();
}

// monthlySpent, nextPayment and lastReset are passed on as the caller gives them, so the caller
// must hand over a complete card and not just the edited fields.
Result<> UpdateCardUseCase::call(const Card& card) {
    if (!isBillingDay(card.cutoffDay) || !isBillingDay(card.paymentDueDay))
        return DomainFailure::invalidBillingDay();
    cards_.update(card);
    return Result<>::success();
}

}  // namespace lumarest
