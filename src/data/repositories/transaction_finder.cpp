#include "data/repositories/transaction_finder.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "data/database/app_database.h"
#include "data/database/daos/daos.h"
#include "data/repositories/mappers/mappers.h"
#include "data/repositories/transaction_text_search.h"
#include "domain/usecases/reports/search_text.h"

namespace lumarest {
namespace {

using Order = TransactionQuery::Order;

// A regular date text "YYYY-MM-DD" stands for the ordinal YYYYMMDD, the number
// DateOnly orders by; every ordinal from 0 to 99999999 has exactly one such text.
constexpr long long kFirstOrdinal = 0;
constexpr long long kLastOrdinal = 99999999;

long long ordinalOf(const DateOnly& d) { return d.year() * 10000LL + d.month() * 100LL + d.day(); }

// The least ordinal of a regular date whose (year, month) is on or after the month's.
long long firstOrdinalFrom(const DateOnly& month) {
    if (month.month() < 0) return month.year() * 10000LL;
    if (month.month() > 99) return (month.year() + 1LL) * 10000LL;
    return month.year() * 10000LL + month.month() * 100LL;
}

// The greatest ordinal of a regular date whose (year, month) is on or before the month's.
long long lastOrdinalUpTo(const DateOnly& month) {
    if (month.month() < 0) return month.year() * 10000LL - 1;
    if (month.month() > 99) return month.year() * 10000LL + 9999;
    return month.year() * 10000LL + month.month() * 100LL + 99;
}

std::string dateText(long long ordinal) {
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", ordinal / 10000, ordinal / 100 % 100, ordinal % 100);
    return text;
}


bool matches(const Transaction& t, const TransactionQuery& query) {
    const auto month = [](const DateOnly& d) { return std::pair(d.year(), d.month()); };
    if (query.from && t.date.isBefore(*query.from)) return false;
    if (query.to && t.date.isAfter(*query.to)) return false;
    if (query.fromMonth && month(t.date) < month(*query.fromMonth)) return false;
    if (query.toMonth && month(t.date) > month(*query.toMonth)) return false;
    if (!query.types.empty() && std::find(query.types.begin(), query.types.end(), t.type) == query.types.end())
        return false;
    return !query.textMatches || query.textMatches(t.description, t.category);
}

template <class List>
void cut(List& list, const std::optional<std::size_t>& limit) {
    if (limit && list.size() > *limit) list.resize(*limit);
}

std::vector<Transaction> findInMemory(std::vector<Transaction> all, const TransactionQuery& query) {
    std::erase_if(all, [&](const Transaction& t) { return !matches(t, query); });
    if (query.order == Order::newestFirst) {
        std::stable_sort(all.begin(), all.end(), [](const Transaction& a, const Transaction& b) {
            return a.date != b.date ? a.date.isAfter(b.date) : a.createdAt > b.createdAt;
        });
    } else if (query.order == Order::largestAmountFirst) {
        std::stable_sort(all.begin(), all.end(),
                         [](const Transaction& a, const Transaction& b) { return a.amount > b.amount; });
    }
    cut(all, query.limit);
    return all;
}

// Whether a range is narrow enough to scan through the date index. Each row
// found through it costs a lookup several times dearer than reading it in table
// order, so only ranges of up to a year (a small part of a long ledger) are.
bool isNarrow(const TransactionDao::DateRange& range) {
    const auto months = [](const std::string& date) { return std::stoi(date.substr(0, 4)) * 12 + std::stoi(date.substr(5, 2)); };
    return months(range.high) - months(range.low) <= 12;
}

// How many rows a wide newest-first search reads through the index, hoping
// for its matches among the newest, before it reads the table instead.
constexpr std::size_t kIndexRowsBeforeTableScan = 5000;
constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();

// The list order of rows read in another order: later date, later recorded,
// then storage order.
template <class Row>
bool comesFirstInList(const Row& a, const Row& b) {
    if (a.date != b.date) return a.date > b.date;
    if (a.createdAt != b.createdAt) return a.createdAt > b.createdAt;
    return a.rowid < b.rowid;
}

// A row whose texts matched: what ordering it needs.
struct Hit {
    std::int64_t amount, createdAt, rowid;
    std::string date;
};

// Adds the range's rows whose texts match to `hits`. In list order it stops
// once it holds `enough`; false when it gave up after `rowBudget` rows instead.
bool scanForHits(TransactionDao& dao, const TransactionDao::DateRange& range, const TransactionQuery& query,
                 bool inListOrder, std::size_t enough, std::size_t rowBudget, std::vector<Hit>& hits) {
    std::size_t rows = 0;
    bool complete = true;
    dao.scanInDateRange(range, inListOrder, [&](const TransactionDao::ScannedRow& row) {
        if (hits.size() >= enough) return false;
        if (++rows > rowBudget) return complete = false;
        if (!query.textMatches || query.textMatches(row.description, row.category))
            hits.push_back({row.amount, row.createdAt, row.rowid, row.date});
        return true;
    });
    return complete;
}

// Regular rows: the index gives the list order, which is also the newest-first order.
std::vector<Transaction> findThroughIndex(TransactionDao& dao, const TransactionQuery& query,
                                          const TransactionDao::DateRange& range) {
    std::vector<Transaction> found;
    const bool byAmount = query.order == Order::largestAmountFirst;
    if (!query.textMatches && !byAmount) {
        std::optional<std::int64_t> limit;
        if (query.limit) limit = static_cast<std::int64_t>(*query.limit);
        for (auto& row : dao.selectInDateRange(range, limit)) found.push_back(toEntity(std::move(row)));
        return found;
    }
    if (!query.textMatches && byAmount && query.limit)
        if (auto largest = findLargestThroughAmountIndex(dao, *query.limit, range)) return std::move(*largest);
    // Test the texts on a narrow scan, then read in full only the rows kept.
    const bool narrow = isNarrow(range);
    const bool newestWithLimit = !byAmount && query.limit;
    std::vector<Hit> hits;
    bool inListOrder = narrow || newestWithLimit;
    if (inListOrder && !scanForHits(dao, range, query, true, newestWithLimit ? *query.limit : kUnbounded,
                                    narrow ? kUnbounded : kIndexRowsBeforeTableScan, hits)) {
        hits.clear();
        inListOrder = false;
    }
    if (!inListOrder) scanForHits(dao, range, query, false, kUnbounded, kUnbounded, hits);

    const std::size_t kept = std::min(hits.size(), query.limit.value_or(hits.size()));
    const auto amountOrder = [](const Hit& a, const Hit& b) {
        return a.amount != b.amount ? a.amount > b.amount : comesFirstInList(a, b);
    };
    if (byAmount) std::partial_sort(hits.begin(), hits.begin() + kept, hits.end(), amountOrder);
    else if (!inListOrder) std::partial_sort(hits.begin(), hits.begin() + kept, hits.end(), comesFirstInList<Hit>);
    hits.resize(kept);
    found.reserve(kept);
    for (const Hit& hit : hits) found.push_back(toEntity(dao.selectByRowid(hit.rowid).value()));
    return found;
}

// The query with its textContains turned into a test of each row's texts, for
// the reads that step through rows.
TransactionQuery withTextTested(const TransactionQuery& query) {
    if (query.textContains.empty()) return query;
    TransactionQuery tested = query;
    tested.textMatches = [first = query.textMatches, contains = FoldedTextMatcher(query.textContains)](
                             std::string_view description, std::string_view category) mutable {
        return (!first || first(description, category)) && contains(description, category);
    };
    tested.textContains.clear();
    return tested;
}

std::vector<TransactionFigures> figuresOf(const std::vector<Transaction>& transactions) {
    std::vector<TransactionFigures> figures;
    figures.reserve(transactions.size());
    for (const auto& t : transactions) figures.push_back({t.date, t.type, t.amount, t.category});
    return figures;
}

// Regular rows only: their texts parse.
std::vector<TransactionFigures> figuresThroughIndex(TransactionDao& dao, const TransactionDao::DateRange& range) {
    std::vector<TransactionDao::FiguresRow> rows;
    dao.scanFigures(range, [&](const TransactionDao::FiguresRow& row) { rows.push_back(row); });
    std::sort(rows.begin(), rows.end(), comesFirstInList<TransactionDao::FiguresRow>);
    std::vector<TransactionFigures> figures;
    figures.reserve(rows.size());
    for (auto& row : rows) figures.push_back(toFigures(std::move(row)));
    return figures;
}

}  // namespace

std::optional<TransactionDao::DateRange> dateRangeOf(const TransactionQuery& query) {
    long long low = kFirstOrdinal;
    long long high = kLastOrdinal;
    if (query.from) low = std::max(low, ordinalOf(*query.from));
    if (query.fromMonth) low = std::max(low, firstOrdinalFrom(*query.fromMonth));
    if (query.to) high = std::min(high, ordinalOf(*query.to));
    if (query.toMonth) high = std::min(high, lastOrdinalUpTo(*query.toMonth));
    if (low > high) return std::nullopt;
    TransactionDao::DateRange range{dateText(low), dateText(high), {}};
    for (TxType type : query.types) range.types.emplace_back(nameOf(type));
    return range;
}

TransactionFigures toFigures(TransactionDao::FiguresRow row) {
    return {DateOnly::parse(row.date), *enumFromName<TxType>(row.type), Money(row.amount), std::move(row.category)};
}

std::vector<TransactionFigures> findTransactionFigures(AppDatabase& db, const TransactionQuery& query,
                                                       const std::function<std::vector<Transaction>()>& readAll) {
    auto& dao = db.transactionDao();
    const bool dateRangeOnly =
        !query.textMatches && query.textContains.empty() && query.order == Order::stored && !query.limit;
    if (!dateRangeOnly || dao.hasIrregularRows()) return figuresOf(findTransactions(db, query, readAll));
    const auto range = dateRangeOf(query);
    if (!range) return {};
    return figuresThroughIndex(dao, *range);
}

std::vector<Transaction> findTransactions(AppDatabase& db, const TransactionQuery& query,
                                          const std::function<std::vector<Transaction>()>& readAll) {
    auto& dao = db.transactionDao();
    if (dao.hasIrregularRows()) return findInMemory(readAll(), withTextTested(query));
    const auto range = dateRangeOf(query);
    if (!range) return {};
    if (!query.textContains.empty())
        if (auto found = findThroughTextIndex(db, query, *range)) return std::move(*found);
    return findThroughIndex(dao, withTextTested(query), *range);
}

}  // namespace lumarest
