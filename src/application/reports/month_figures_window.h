#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/database/daos/daos.h"
#include "domain/repositories/live_query.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/reports/records/month_records.h"

namespace lumarest {

// The figures of the transactions of a span of whole months, kept on the
// ledger worker, so that the month reports cost what a commit wrote rather
// than the number of rows in the span.
//
// The first call, a call with the rows unknown, a call for another span and
// the call after a failed one read the span in full from the figures index;
// every other call reads only the written rows, by rowid. While some stored row
// is irregular (see TransactionDao::irregularCondition) only a full read
// through the repository is exact, so every call reads in full.
//
// Not thread-safe: only the ledger worker uses it, each call inside a read.
class MonthFiguresWindow {
public:
    MonthFiguresWindow(AppDatabase& db, TransactionRepository& transactions);

    // The summaries of the months from `first` to `last` (days ignored), oldest
    // first, after `written`. Throws the database's errors.
    std::vector<MonthlySummary> summaries(const WrittenRows& written, const DateOnly& first, const DateOnly& last);

private:
    // A row's place in list order (see TransactionDao::kNewestFirst).
    struct Place {
        DateOnly date;
        std::int64_t createdAt = 0, rowid = 0;
        bool operator<(const Place& other) const;
    };

    void reload(const TransactionDao::DateRange& range);
    void apply(const std::vector<std::int64_t>& rowids, const TransactionDao::DateRange& range);
    void insert(TransactionDao::FiguresRow row);

    AppDatabase& db_;
    TransactionRepository& transactions_;
    std::optional<TransactionDao::DateRange> range_;  // what the window holds; none when it must read in full
    std::map<Place, TransactionFigures> figures_;      // in list order
    std::unordered_map<std::int64_t, Place> places_;   // by rowid
};

}  // namespace lumarest
