/*
 * Builds the live query that maps account names to their newest movements, reading them one
 * account at a time.
 */
#include "application/queries/recent_movements_query.h"

#include "data/database/tables/tables.h"

namespace lumarest {

LiveQuery<RecentMovements> recentMovementsQuery(AccountRepository& accounts, TransactionRepository& transactions,
                                                std::size_t count) {
    // Accounts are watched too, since adding or renaming one changes the keys without any
    // transaction being written.
    return {{std::string(TransactionsRow::kTable), std::string(AccountsRow::kTable)},
            [&accounts, &transactions, count] {
                RecentMovements recent;
                for (const Account& account : accounts.getAll())
                    recent[account.name] = transactions.newestOfAccount(account.name, count);
                return recent;
            }};
}

}  // namespace lumarest
