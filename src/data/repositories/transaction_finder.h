#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "data/database/daos/daos.h"
#include "domain/repositories/repositories.h"

namespace lumarest {

// TransactionRepository::find over the SQLite file. While every stored row is
// regular (see TransactionDao::irregularCondition) it reads only the date range
// through the date index, and only the matching rows in full (a textContains
// through the text index, see findThroughTextIndex); otherwise it filters and
// orders `readAll()` in memory, which also raises on unreadable rows.
std::vector<Transaction> findTransactions(AppDatabase& db, const TransactionQuery& query,
                                          const std::function<std::vector<Transaction>()>& readAll);

// TransactionRepository::findFigures: for a plain date range (with or without
// types) over regular rows, read from the figures index alone; otherwise the
// figures of findTransactions.
std::vector<TransactionFigures> findTransactionFigures(AppDatabase& db, const TransactionQuery& query,
                                                       const std::function<std::vector<Transaction>()>& readAll);

// The query's date conditions as a range of regular date texts; nothing when no date can satisfy them.
std::optional<TransactionDao::DateRange> dateRangeOf(const TransactionQuery& query);

// A regular row's figures (see TransactionDao::irregularCondition).
TransactionFigures toFigures(TransactionDao::FiguresRow row);

}  // namespace lumarest
