/*
 * Takes the month's expense from the monthly summary and sets it against the budget text kept in
 * the configuration, which is parsed afresh on each call.
 */
#include "domain/usecases/reports/get_budget_status_use_case.h"

#include <charconv>

namespace lumarest {
namespace {

// An absent or unreadable budget is no budget.
Money parseBudget(const std::optional<std::string>& text) {
    if (!text || text->empty()) return Money();
    std::string_view digits = *text;
    if (digits.front() == '+') digits.remove_prefix(1);  // from_chars takes "-" but not "+"
    std::int64_t cents = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), cents);
    // The whole text must be a number that fits 64 bits: "12.50" stops at the point, so it counts
    // as no budget.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return Money();
    return Money(cents);
}

}  // namespace

BudgetStatus budgetStatusOf(ConfigRepository& config, const Money& spent) {
    const Money budget = parseBudget(config.get(std::string(kMonthlyBudgetKey)));
    // The zero test keeps the division defined. With a budget of 200.00 and 250.00 spent this
    // gives 125, and over budget.
    const double percentUsed = budget.isZero() ? 0.0 : spent.asDouble() / budget.asDouble() * 100;
    return {budget, spent, percentUsed, budget.isPositive() && spent > budget};
}

Result<BudgetStatus> GetBudgetStatusUseCase::call(std::optional<DateOnly> month) {
    const auto summary = summary_.call(month);
    if (!summary.isSuccess()) return summary.failure();
    return Result<BudgetStatus>::success(budgetStatusOf(config_, summary.value().expense));
}

}  // namespace lumarest
