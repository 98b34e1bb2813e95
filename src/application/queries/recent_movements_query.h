#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "domain/repositories/repositories.h"

namespace lumarest {

// Each stored account's newest movements, in list order, keyed by account name.
using RecentMovements = std::unordered_map<std::string, std::vector<Transaction>>;

// The `count` newest movements of every stored account, read again after
// commits to transactions or accounts. Each account's rows come from the
// account index, so no read after a write goes through the whole list.
LiveQuery<RecentMovements> recentMovementsQuery(AccountRepository& accounts, TransactionRepository& transactions,
                                                std::size_t count);

}  // namespace lumarest
