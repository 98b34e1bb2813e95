#pragma once

// The records of the month-level reports. Immutable values with value
// equality; change a copy with copyWith (domain/entities/record.h).

#include <string>
#include <vector>

#include "domain/value_objects/money.h"

namespace lumarest {

struct CategoryTotal {
    std::string category;  // the category key stored on the transactions
    Money amount;

    bool operator==(const CategoryTotal&) const = default;
};

struct MonthlySummary {
    std::string month;  // month key, "2025-03"
    Money income;
    Money expense;
    Money balance;  // income - expense
    // Expenses per category, in the order the categories are first met in the list.
    std::vector<CategoryTotal> byCategory;

    bool operator==(const MonthlySummary&) const = default;
};

struct BudgetStatus {
    Money budget;  // zero when none is set
    Money spent;
    double percentUsed = 0;  // unrounded; 0 when the budget is zero
    bool isOverBudget = false;  // budget > 0 and spent strictly above it

    bool operator==(const BudgetStatus&) const = default;
};

struct CategorySpend {
    std::string category;  // as asked for
    std::string month;
    Money amount;

    bool operator==(const CategorySpend&) const = default;
};

struct MonthComparison {
    MonthlySummary current;
    MonthlySummary previous;
    Money expenseDiff;  // current.expense - previous.expense
    double expenseDiffPercent = 0;  // unrounded; 0 when previous.expense is zero

    bool operator==(const MonthComparison&) const = default;
};

}  // namespace lumarest
