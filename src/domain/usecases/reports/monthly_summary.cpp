#include "domain/usecases/reports/monthly_summary.h"

#include <algorithm>

namespace lumarest {

namespace {

constexpr std::string_view kTransferCategory = "transfer";
constexpr int kTrendMonths = 6;

// Entries are transactions or their figures: both have date, type, amount and category.
template <class Entry>
MonthlySummary summarize(const std::vector<Entry>& entries, const DateOnly& month) {
    MonthlySummary summary{month.monthKey(), Money(), Money(), Money(), {}};
    for (const auto& e : entries) {
        if (e.date.year() != month.year() || e.date.month() != month.month()) continue;
        if (isCountedIncome(e.type, e.category)) summary.income = summary.income + e.amount;
        if (!isCountedExpense(e.type, e.category)) continue;
        summary.expense = summary.expense + e.amount;
        auto entry = std::find_if(summary.byCategory.begin(), summary.byCategory.end(),
                                  [&](const CategoryTotal& c) { return c.category == e.category; });
        if (entry == summary.byCategory.end()) summary.byCategory.push_back({e.category, e.amount});
        else entry->amount = entry->amount + e.amount;
    }
    summary.balance = summary.income - summary.expense;
    return summary;
}

}  // namespace

bool isCountedIncome(TxType type, const std::string& category) {
    return type == TxType::income && category != kTransferCategory;
}

bool isCountedExpense(TxType type, const std::string& category) {
    return (type == TxType::expense || type == TxType::creditCharge) && category != kTransferCategory;
}

MonthlySummary computeMonthlySummary(const std::vector<Transaction>& transactions, const DateOnly& month) {
    return summarize(transactions, month);
}

MonthlySummary computeMonthlySummary(const std::vector<TransactionFigures>& figures, const DateOnly& month) {
    return summarize(figures, month);
}

std::vector<MonthlySummary> computeMonthlyExpenseTrend(const std::vector<TransactionFigures>& figures,
                                                       const DateOnly& today) {
    std::vector<MonthlySummary> trend;
    for (int back = kTrendMonths - 1; back >= 0; --back)
        trend.push_back(summarize(figures, today.addMonths(-back)));
    return trend;
}

TransactionQuery monthsQuery(const DateOnly& first, const DateOnly& last) {
    TransactionQuery query;
    query.fromMonth = first;
    query.toMonth = last;
    return query;
}

TransactionQuery trendQuery(const DateOnly& today) { return monthsQuery(today.addMonths(1 - kTrendMonths), today); }

}  // namespace lumarest
