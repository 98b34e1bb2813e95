#include "domain/usecases/reports/monthly_summary.h"

#include <algorithm>

namespace lumarest {

namespace {
constexpr std::string_view kTransferCategory = "transfer";
constexpr int kTrendMonths = 6;
}  // namespace

bool isCountedIncome(const Transaction& t) { return t.type == TxType::income && t.category != kTransferCategory; }

bool isCountedExpense(const Transaction& t) {
    return (t.type == TxType::expense || t.type == TxType::creditCharge) && t.category != kTransferCategory;
}

MonthlySummary computeMonthlySummary(const std::vector<Transaction>& transactions, const DateOnly& month) {
    MonthlySummary summary{month.monthKey(), Money(), Money(), Money(), {}};
    for (const auto& t : transactions) {
        if (t.date.year() != month.year() || t.date.month() != month.month()) continue;
        if (isCountedIncome(t)) summary.income = summary.income + t.amount;
        if (!isCountedExpense(t)) continue;
        summary.expense = summary.expense + t.amount;
        auto entry = std::find_if(summary.byCategory.begin(), summary.byCategory.end(),
                                  [&](const CategoryTotal& c) { return c.category == t.category; });
        if (entry == summary.byCategory.end()) summary.byCategory.push_back({t.category, t.amount});
        else entry->amount = entry->amount + t.amount;
    }
    summary.balance = summary.income - summary.expense;
    return summary;
}

std::vector<MonthlySummary> computeMonthlyExpenseTrend(const std::vector<Transaction>& transactions,
                                                       const DateOnly& today) {
    std::vector<MonthlySummary> trend;
    for (int back = kTrendMonths - 1; back >= 0; --back)
        trend.push_back(computeMonthlySummary(transactions, today.addMonths(-back)));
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
