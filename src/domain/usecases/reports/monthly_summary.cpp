/*
 * Turns transactions into monthly summaries. MonthTallies lays out one slot per month of a span,
 * add() puts each entry in its slot by month index, and summaries() fills in the balances. The
 * compute functions run this over a list, and monthsQuery and trendQuery build the queries that
 * select the matching rows.
 */
#include "domain/usecases/reports/monthly_summary.h"

#include <algorithm>

#include "domain/entities/ledger_category_keys.h"

namespace lumarest {

namespace {

constexpr int kTrendMonths = 6;

// Numbers months without gaps across years: 2024-12 is 24299 and 2025-01 is 24300, so a difference
// of indexes is a distance in months.
int monthIndex(const DateOnly& date) { return date.year() * 12 + date.month() - 1; }

// Entries are transactions or their figures: both have date, type, amount and category.
template <class Entry>
std::vector<MonthlySummary> summarize(const std::vector<Entry>& entries, const DateOnly& first, const DateOnly& last) {
    MonthTallies tallies(first, last);
    for (const auto& e : entries) tallies.add(e.date, e.type, e.amount, e.category);
    return tallies.summaries();
}

}  // namespace

// `first` is kept as given: a month out of range ("2025-13") names itself and holds nothing.
MonthTallies::MonthTallies(const DateOnly& first, const DateOnly& last) : firstIndex_(monthIndex(first)) {
    for (int index = firstIndex_; index <= monthIndex(last); ++index) {
        const DateOnly month = index == firstIndex_ ? first : first.addMonths(index - firstIndex_);
        months_.push_back({month, {month.monthKey(), Money(), Money(), Money(), {}}});
    }
}

void MonthTallies::add(const DateOnly& date, TxType type, const Money& amount, const std::string& category) {
    const int index = monthIndex(date) - firstIndex_;
    if (index < 0 || index >= static_cast<int>(months_.size())) return;
    auto& [start, month] = months_[static_cast<std::size_t>(index)];
    // An out-of-range month shares its index with a real one: "2025-13" and 2026-01 are both
    // 24312. Comparing year and month keeps the real month's entries out of that slot.
    if (start.year() != date.year() || start.month() != date.month()) return;
    if (isCountedIncome(type, category)) month.income = month.income + amount;
    if (!isCountedExpense(type, category)) return;
    month.expense = month.expense + amount;
    // A linear search over a vector keeps the categories in the order they are first met, which a
    // sorted map would lose.
    auto entry = std::find_if(month.byCategory.begin(), month.byCategory.end(),
                              [&](const CategoryTotal& c) { return c.category == category; });
    if (entry == month.byCategory.end()) month.byCategory.push_back({category, amount});
    else entry->amount = entry->amount + amount;
}

std::vector<MonthlySummary> MonthTallies::summaries() const {
    std::vector<MonthlySummary> summaries;
    for (const auto& [start, month] : months_) {
        summaries.push_back(month);
        // Set on the copy, so the tallies stay unchanged and more entries can be added after a
        // call.
        summaries.back().balance = month.income - month.expense;
    }
    return summaries;
}

bool isCountedIncome(TxType type, const std::string& category) {
    return type == TxType::income && category != kTransferCategory;
}

bool isCountedExpense(TxType type, const std::string& category) {
    return (type == TxType::expense || type == TxType::creditCharge) && category != kTransferCategory;
}

MonthlySummary computeMonthlySummary(const std::vector<Transaction>& transactions, const DateOnly& month) {
    // The span starts and ends in the same month, so there is exactly one summary and front() is
    // valid.
    return summarize(transactions, month, month).front();
}

MonthlySummary computeMonthlySummary(const std::vector<TransactionFigures>& figures, const DateOnly& month) {
    return summarize(figures, month, month).front();
}

std::vector<MonthlySummary> computeMonthlyExpenseTrend(const std::vector<TransactionFigures>& figures,
                                                       const DateOnly& today) {
    // Taking the span from trendQuery keeps it equal to the one the rows were selected with;
    // monthsQuery sets both ends, so both can be dereferenced.
    const TransactionQuery months = trendQuery(today);
    return summarize(figures, *months.fromMonth, *months.toMonth);
}

TransactionQuery monthsQuery(const DateOnly& first, const DateOnly& last) {
    TransactionQuery query;
    query.fromMonth = first;
    query.toMonth = last;
    return query;
}

// Today's month counts as one of the six, hence five back: 2025-03 starts the trend at 2024-10.
TransactionQuery trendQuery(const DateOnly& today) { return monthsQuery(today.addMonths(1 - kTrendMonths), today); }

}  // namespace lumarest
