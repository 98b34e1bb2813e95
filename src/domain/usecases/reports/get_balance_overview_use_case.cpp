/*
 * Reads all accounts and cards, sums the balances of accounts whose owner type is own, and lists
 * name and balance for those. Cards are copied without a filter, and with no accounts the total
 * keeps its default value.
 */
#include "domain/usecases/reports/get_balance_overview_use_case.h"

namespace lumarest {

Result<BalanceOverview> GetBalanceOverviewUseCase::call() {
    const auto accounts = accounts_.getAll();
    const auto cards = cards_.getAll();
    BalanceOverview overview;
    for (const auto& account : accounts) {
        if (account.ownerType != OwnerType::own) continue;
        overview.totalOwnBalance = overview.totalOwnBalance + account.balance;
        overview.accounts.push_back({account.name, account.balance});
    }
    for (const auto& card : cards) overview.cards.push_back({card.name, card.monthlySpent, card.limit});
    return Result<BalanceOverview>::success(std::move(overview));
}

}  // namespace lumarest
