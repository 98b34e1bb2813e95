#include "data/repositories/transaction_finder.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "data/database/daos/daos.h"
#include "data/repositories/mappers/mappers.h"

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

// The query's date conditions as a range of regular date texts; nothing when no date can satisfy them.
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

// Whether a scan should follow the date index. Each row found through it costs
// a lookup several times dearer than reading it in table order, so only ranges of
// up to a year (a small part of a long ledger) are worth it.
bool readsFewRows(const TransactionDao::DateRange& range) {
    const auto months = [](const std::string& date) { return std::stoi(date.substr(0, 4)) * 12 + std::stoi(date.substr(5, 2)); };
    return months(range.high) - months(range.low) <= 12;
}

// Regular rows: the index gives the list order, which is also the newest-first order.
std::vector<Transaction> findThroughIndex(TransactionDao& dao, const TransactionQuery& query,
                                          const TransactionDao::DateRange& range) {
    std::vector<Transaction> found;
    if (!query.textMatches && query.order != Order::largestAmountFirst) {
        std::optional<std::int64_t> limit;
        if (query.limit) limit = static_cast<std::int64_t>(*query.limit);
        for (auto& row : dao.selectInDateRange(range, limit)) found.push_back(toEntity(std::move(row)));
        return found;
    }
    // Test the texts on a narrow scan, then read in full only the rows kept.
    struct Hit {
        std::int64_t amount, createdAt, rowid;
        std::string date;
    };
    const auto listOrder = [](const Hit& a, const Hit& b) {
        if (a.date != b.date) return a.date > b.date;
        if (a.createdAt != b.createdAt) return a.createdAt > b.createdAt;
        return a.rowid < b.rowid;
    };
    const auto amountOrder = [&](const Hit& a, const Hit& b) {
        return a.amount != b.amount ? a.amount > b.amount : listOrder(a, b);
    };
    const bool byAmount = query.order == Order::largestAmountFirst;
    const bool inListOrder = readsFewRows(range);
    std::vector<Hit> hits;
    dao.scanInDateRange(range, inListOrder, [&](const TransactionDao::ScannedRow& row) {
        if (inListOrder && !byAmount && query.limit && hits.size() >= *query.limit) return false;
        if (!query.textMatches || query.textMatches(row.description, row.category))
            hits.push_back({row.amount, row.createdAt, row.rowid, row.date});
        return true;
    });
    const std::size_t kept = std::min(hits.size(), query.limit.value_or(hits.size()));
    if (byAmount) std::partial_sort(hits.begin(), hits.begin() + kept, hits.end(), amountOrder);
    else if (!inListOrder) std::partial_sort(hits.begin(), hits.begin() + kept, hits.end(), listOrder);
    hits.resize(kept);
    found.reserve(kept);
    for (const Hit& hit : hits) found.push_back(toEntity(dao.selectByRowid(hit.rowid).value()));
    return found;
}

}  // namespace

std::vector<Transaction> findTransactions(TransactionDao& dao, const TransactionQuery& query,
                                          const std::function<std::vector<Transaction>()>& readAll) {
    if (dao.hasIrregularRows()) return findInMemory(readAll(), query);
    const auto range = dateRangeOf(query);
    if (!range) return {};
    return findThroughIndex(dao, query, *range);
}

}  // namespace lumarest
