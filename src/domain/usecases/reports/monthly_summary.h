#pragma once

#include <string>
#include <utility>
#include <vector>

#include "domain/entities/transaction.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/reports/records/month_records.h"

namespace lumarest {

// What the month reports count. Transfers between accounts (category
// "transfer") and card payments are neither income nor expense; a card
// purchase is an expense in the month of the purchase.
bool isCountedIncome(TxType type, const std::string& category);
bool isCountedExpense(TxType type, const std::string& category);

// The summaries of the months from `first` to `last` (days ignored), oldest
// first, built from transactions met in list order.
class MonthTallies {
public:
    MonthTallies(const DateOnly& first, const DateOnly& last);
    // A transaction of a month outside the span is left out.
    void add(const DateOnly& date, TxType type, const Money& amount, const std::string& category);
    std::vector<MonthlySummary> summaries() const;

private:
    int firstIndex_;
    std::vector<std::pair<DateOnly, MonthlySummary>> months_;  // balances are set by summaries()
};

// The month's (year and month of `month`) income, expenses, balance and
// expenses per category, from `transactions` in their list order.
MonthlySummary computeMonthlySummary(const std::vector<Transaction>& transactions, const DateOnly& month);
// The same from the figures alone (TransactionRepository::findFigures).
MonthlySummary computeMonthlySummary(const std::vector<TransactionFigures>& figures, const DateOnly& month);

// The six months ending with today's, oldest first.
std::vector<MonthlySummary> computeMonthlyExpenseTrend(const std::vector<TransactionFigures>& figures,
                                                       const DateOnly& today);

// Every transaction of the months from `first` to `last` (days ignored), in list order.
TransactionQuery monthsQuery(const DateOnly& first, const DateOnly& last);
// What computeMonthlyExpenseTrend reads.
TransactionQuery trendQuery(const DateOnly& today);

}  // namespace lumarest
