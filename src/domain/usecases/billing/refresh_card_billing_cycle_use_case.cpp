#include "domain/usecases/billing/refresh_card_billing_cycle_use_case.h"

#include <algorithm>

#include "domain/usecases/billing/card_billing_cycle.h"
#include "domain/usecases/billing/card_charges.h"

namespace lumarest {
namespace {

struct Cycles {
    DateOnly previousCutoff;  // j: the closed cycle runs after it ...
    DateOnly currentCutoff;   // k: ... up to it; the open one after it up to today
};

}  // namespace

Result<CardRefreshResult> RefreshCardBillingCycleUseCase::call() {
    const DateOnly today = clock_.today();
    CardRefreshResult result;
    const auto skip = [&](const std::string& name, const std::string& why) {
        result.skippedDescriptions.push_back(name + ": " + why);
    };

    std::vector<std::pair<Card, Cycles>> due;
    for (const auto& stored : cards_.getEachReadable()) {
        if (!stored.entity) {
            skip(stored.label, stored.error);
            continue;
        }
        const Card& card = *stored.entity;
        const DateOnly k = CardBillingCycle::mostRecentCutoffOnOrBefore(today, card.cutoffDay);
        if (card.lastReset && !card.lastReset->isBefore(k)) continue;
        due.push_back({card, {CardBillingCycle::cutoffInAdjacentMonth(k, card.cutoffDay, -1), k}});
    }
    if (due.empty()) return Result<CardRefreshResult>::success(std::move(result));

    // One read of every credit charge any due card can need, before any card is written.
    TransactionQuery query;
    query.from = std::min_element(due.begin(), due.end(), [](const auto& a, const auto& b) {
                     return a.second.previousCutoff.isBefore(b.second.previousCutoff);
                 })->second.previousCutoff;
    query.to = today;
    query.types = {TxType::creditCharge};
    std::vector<Transaction> charges;
    try {
        charges = transactions_.find(query);
    } catch (const StoredDataError& error) {
        // A damaged transaction may belong to any of them: no due card can be
        // recomputed, and each keeps its figures until the row is mended.
        for (const auto& [card, cycles] : due) skip(card.name, error.what());
        return Result<CardRefreshResult>::success(std::move(result));
    }

    for (const auto& entry : due) {
        const Card& card = entry.first;  // named, not bound: the step's lambda captures them
        const Cycles& cycles = entry.second;
        try {
            steps_.atomically([&] {
                cards_.update(copyWith(card, [&](Card& c) {
                    c.nextPayment = sumCardCharges(charges, card.name, cycles.previousCutoff, cycles.currentCutoff);
                    c.monthlySpent = sumCardCharges(charges, card.name, cycles.currentCutoff, today);
                    c.lastReset = cycles.currentCutoff;
                }));
            });
            ++result.refreshedCount;
        } catch (const RowLevelError& error) {
            skip(card.name, error.what());
        }
    }
    return Result<CardRefreshResult>::success(std::move(result));
}

}  // namespace lumarest
