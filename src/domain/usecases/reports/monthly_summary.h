#pragma once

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
