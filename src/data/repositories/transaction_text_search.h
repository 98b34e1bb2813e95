#pragma once

#include <optional>
#include <vector>

#include "data/database/daos/daos.h"
#include "domain/repositories/repositories.h"

namespace lumarest {

class AppDatabase;

// TransactionRepository::find for a query with textContains over regular rows
// (TransactionDao::irregularCondition), restricted to the date range `range`:
// the matching rowids come from the text index (TransactionSearchIndex), and
// only they are ordered, through an index that holds the order, or looked up
// one by one when they are few. Nothing when the index cannot answer exactly
// (the needle is not valid UTF-8, or too many rows are pending); the caller
// then tests every row.
std::optional<std::vector<Transaction>> findThroughTextIndex(AppDatabase& db, const TransactionQuery& query,
                                                             const TransactionDao::DateRange& range);

// The first `limit` rows of the range (types applied) largest amount first,
// ties in list order, stepping the amount index until it has them; nothing
// when that took more steps than reading every row of the range would.
std::optional<std::vector<Transaction>> findLargestThroughAmountIndex(TransactionDao& dao, std::size_t limit,
                                                                      const TransactionDao::DateRange& range);

}  // namespace lumarest
