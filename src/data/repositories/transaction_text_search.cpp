#include "data/repositories/transaction_text_search.h"

#include <algorithm>
#include <iterator>

#include "data/database/app_database.h"
#include "data/database/transaction_search_index.h"
#include "data/repositories/mappers/mappers.h"
#include "domain/usecases/reports/search_text.h"

namespace lumarest {
namespace {

using Order = TransactionQuery::Order;
using Rowids = std::vector<std::int64_t>;

// Each pending row is read and folded; past this many, testing every row is as quick.
constexpr std::size_t kMostPendingRowsTested = 20000;
// A needle of one or two characters is usually in many rows: the newest rows
// are tested directly, this many at most, before the index is asked for all.
constexpr std::size_t kShortNeedleRowsTested = 4096;
// Stepping an index costs about an eighth of looking a row up by rowid: an
// ordered scan may step this many rows per match (or per row of the range)
// before looking every one up would have been cheaper.
constexpr std::size_t kScannedRowsPerMatch = 8;

// The rows whose current texts contain the needle: the index's matches less
// the pending rows, plus the pending rows that match now.
std::optional<Rowids> matchingRows(AppDatabase& db, FoldedTextMatcher& matcher) {
    TransactionSearchIndex index(db);
    const Rowids pending = index.pendingRows();
    if (pending.size() > kMostPendingRowsTested) return std::nullopt;
    const Rowids indexed = index.rowsContaining(matcher.needle());
    Rowids rows;
    rows.reserve(indexed.size());
    std::set_difference(indexed.begin(), indexed.end(), pending.begin(), pending.end(), std::back_inserter(rows));
    const auto middle = rows.size();
    for (std::int64_t rowid : pending) {
        const auto texts = db.transactionDao().selectTexts(rowid);
        if (texts && matcher(texts->description, texts->category)) rows.push_back(rowid);
    }
    std::inplace_merge(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(middle), rows.end());
    return rows;
}

bool typeIsWanted(const TransactionDao::DateRange& range, const std::string& type) {
    return range.types.empty() || std::find(range.types.begin(), range.types.end(), type) != range.types.end();
}

// The first `limit` rows of the range in the query's order for which
// `isMatch(rowid)` holds, found by stepping an index in that order; nothing
// once it has stepped `budget` rows, past which another way is cheaper.
template <class IsMatch>
std::optional<Rowids> firstInOrder(TransactionDao& dao, const TransactionDao::DateRange& range, IsMatch isMatch,
                                   std::size_t budget, Order order, std::size_t limit) {
    std::size_t scanned = 0;
    bool complete = true;
    Rowids found;
    const auto rowidOrder = order == Order::largestAmountFirst ? TransactionDao::RowidOrder::largestAmountFirst
                                                               : TransactionDao::RowidOrder::list;
    dao.scanRowids(range, rowidOrder, [&](std::int64_t rowid) {
        if (found.size() >= limit) return false;
        if (++scanned > budget) return complete = false;
        if (!isMatch(rowid)) return true;
        if (range.types.empty() || typeIsWanted(range, dao.selectOrderKeys(rowid).value().type)) found.push_back(rowid);
        return true;
    });
    if (!complete) return std::nullopt;
    return found;
}

std::vector<Transaction> readInFull(TransactionDao& dao, const Rowids& rows) {
    std::vector<Transaction> found;
    found.reserve(rows.size());
    for (std::int64_t rowid : rows) found.push_back(toEntity(dao.selectByRowid(rowid).value()));
    return found;
}

// A match that passed the date and type conditions: what ordering it needs.
struct Kept {
    TransactionDao::OrderKeys keys;
    std::int64_t rowid;
};

bool comesFirstInList(const Kept& a, const Kept& b) {
    if (a.keys.date != b.keys.date) return a.keys.date > b.keys.date;
    if (a.keys.createdAt != b.keys.createdAt) return a.keys.createdAt > b.keys.createdAt;
    return a.rowid < b.rowid;
}

// Every match looked up, filtered, ordered and cut: for matches too few to be worth an ordered scan.
Rowids eachLookedUp(TransactionDao& dao, const TransactionDao::DateRange& range, const Rowids& matches, Order order,
                    std::optional<std::size_t> limit) {
    std::vector<Kept> kept;
    for (std::int64_t rowid : matches) {
        auto keys = dao.selectOrderKeys(rowid);
        // The index may still hold a row another program deleted (a REPLACE fires no delete trigger).
        if (!keys || keys->date < range.low || keys->date > range.high || !typeIsWanted(range, keys->type)) continue;
        kept.push_back({std::move(*keys), rowid});
    }
    const std::size_t count = std::min(kept.size(), limit.value_or(kept.size()));
    if (order == Order::largestAmountFirst) {
        std::partial_sort(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(count), kept.end(),
                          [](const Kept& a, const Kept& b) {
                              return a.keys.amount != b.keys.amount ? a.keys.amount > b.keys.amount
                                                                    : comesFirstInList(a, b);
                          });
    } else {
        // Order::stored is getAll's order, which is the list order too.
        std::partial_sort(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(count), kept.end(), comesFirstInList);
    }
    Rowids rows;
    for (std::size_t i = 0; i < count; ++i) rows.push_back(kept[i].rowid);
    return rows;
}

}  // namespace

std::optional<std::vector<Transaction>> findThroughTextIndex(AppDatabase& db, const TransactionQuery& query,
                                                             const TransactionDao::DateRange& range) {
    FoldedTextMatcher matcher(query.textContains);
    // A needle folded to nothing is in every row, even those the index holds no trigram of.
    if (matcher.needle().empty() || !TransactionSearchIndex::canFind(matcher.needle())) return std::nullopt;
    auto& dao = db.transactionDao();
    if (query.limit && TransactionSearchIndex::isShort(matcher.needle())) {
        const auto textsMatch = [&](std::int64_t rowid) {
            const auto texts = dao.selectTexts(rowid);
            return texts && matcher(texts->description, texts->category);
        };
        if (const auto rows = firstInOrder(dao, range, textsMatch, kShortNeedleRowsTested, query.order, *query.limit))
            return readInFull(dao, *rows);
    }
    const auto matches = matchingRows(db, matcher);
    if (!matches) return std::nullopt;
    std::optional<Rowids> rows;
    const auto isMatch = [&](std::int64_t rowid) { return std::binary_search(matches->begin(), matches->end(), rowid); };
    if (query.limit)
        rows = firstInOrder(dao, range, isMatch, kScannedRowsPerMatch * matches->size(), query.order, *query.limit);
    if (!rows) rows = eachLookedUp(dao, range, *matches, query.order, query.limit);
    return readInFull(dao, *rows);
}

std::optional<std::vector<Transaction>> findLargestThroughAmountIndex(TransactionDao& dao, std::size_t limit,
                                                                      const TransactionDao::DateRange& range) {
    const auto everyRow = [](std::int64_t) { return true; };
    const auto rows = firstInOrder(dao, range, everyRow, kScannedRowsPerMatch * dao.countInDateRange(range),
                                   Order::largestAmountFirst, limit);
    if (!rows) return std::nullopt;
    return readInFull(dao, *rows);
}

}  // namespace lumarest
