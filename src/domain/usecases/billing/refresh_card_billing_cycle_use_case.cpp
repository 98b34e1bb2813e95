#include "domain/usecases/billing/refresh_card_billing_cycle_use_case.h"

#include <algorithm>

#include "domain/usecases/billing/card_billing_cycle.h"

namespace lumarest {
namespace {

struct Cycles {
    DateOnly previousCutoff;  // j: the closed cycle runs after it ...
    DateOnly currentCutoff;   // k: ... up to it; the open one after it up to today
};

Money sumCharges(const std::vector<Transaction>& charges, const std::string& cardName, const DateOnly& after,
                 const DateOnly& onOrBefore) {
    Money sum;
    for (const auto& t : charges)
        if (t.card == cardName && t.date.isAfter(after) && !t.date.isAfter(onOrBefore)) sum = sum + t.amount;
    return sum;
}

}  // namespace

Result<int> RefreshCardBillingCycleUseCase::call() {
    const DateOnly today = clock_.today();
    const auto cards = cards_.getAll();

    std::vector<std::pair<Card, Cycles>> due;
    for (const auto& card : cards) {
        const DateOnly k = CardBillingCycle::mostRecentCutoffOnOrBefore(today, card.cutoffDay);
        if (card.lastReset && !card.lastReset->isBefore(k)) continue;
        due.push_back({card, {CardBillingCycle::cutoffInAdjacentMonth(k, card.cutoffDay, -1), k}});
    }
    if (due.empty()) return Result<int>::success(0);

    // One read of every credit charge any due card can need, before any card is written.
    TransactionQuery query;
    query.from = std::min_element(due.begin(), due.end(), [](const auto& a, const auto& b) {
                     return a.second.previousCutoff.isBefore(b.second.previousCutoff);
                 })->second.previousCutoff;
    query.to = today;
    query.types = {TxType::creditCharge};
    const auto charges = transactions_.find(query);

    for (const auto& entry : due) {
        // Named references rather than a structured binding: clang 14 cannot capture bindings in a lambda.
        const Card& card = entry.first;
        const auto& cycles = entry.second;
        cards_.update(copyWith(card, [&](Card& c) {
            c.nextPayment = sumCharges(charges, card.name, cycles.previousCutoff, cycles.currentCutoff);
            c.monthlySpent = sumCharges(charges, card.name, cycles.currentCutoff, today);
            c.lastReset = cycles.currentCutoff;
        }));
    }
    return Result<int>::success(static_cast<int>(due.size()));
}

}  // namespace lumarest
