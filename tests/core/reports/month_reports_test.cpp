/*
 * Checks the month arithmetic twice: as pure functions over lists built in memory, and through the
 * use cases that read stored transactions, the budget setting and the clock. The summary is the
 * base, as the budget status and the month comparison are both built on its use case. Much of the
 * data sits at an edge, such as the last day of a month, a month without spending or a budget met
 * exactly.
 */
#include <gtest/gtest.h>

#include "core/reports/report_fixture.h"
#include "domain/usecases/reports/compare_months_use_case.h"
#include "domain/usecases/reports/get_budget_status_use_case.h"
#include "domain/usecases/reports/get_category_spend_use_case.h"
#include "domain/usecases/reports/monthly_summary.h"

namespace lumarest {
namespace {

using testing::tx;

// Both legs of a transfer carry the same transfer id and the "transfer" category; only the type
// tells the outgoing leg from the incoming one.
Transaction transferLeg(const std::string& id, TxType type, std::int64_t cents, const DateOnly& date) {
    return copyWith(tx(id, type, cents, date, "transfer"), [](Transaction& t) { t.transferId = "tr-1"; });
}

TEST(ComputeMonthlySummary, CountsIncomeAndExpensesOfTheMonthOnly) {
    // In list order: newest first.
    const std::vector<Transaction> list = {
        tx("next-month", TxType::expense, 999, {2025, 4, 1}),
        tx("taxi", TxType::expense, 1500, {2025, 3, 31}, "transport"),
        tx("card-lunch", TxType::creditCharge, 2000, {2025, 3, 20}, "food"),
        tx("card-payment", TxType::creditPayment, 30000, {2025, 3, 19}, "other"),
        transferLeg("transfer-out", TxType::expense, 10000, {2025, 3, 18}),
        transferLeg("transfer-in", TxType::income, 10000, {2025, 3, 18}),
        tx("salary", TxType::income, 250000, {2025, 3, 15}, "salary"),
        tx("market", TxType::expense, 500, {2025, 3, 1}, "food"),
        tx("last-year", TxType::expense, 777, {2024, 3, 10}),
    };
    // Expenses are 1500 + 2000 + 500 = 4000: a card charge counts, while the card payment and both
    // transfer legs do not. Income is the salary alone, so the balance is 246000. Categories stand
    // in order of first appearance in the list, which puts transport ahead of the larger food
    // total. The March 2024 row shows that the year is compared too.
    EXPECT_EQ(computeMonthlySummary(list, {2025, 3, 7}),
              (MonthlySummary{"2025-03", Money(250000), Money(4000), Money(246000),
                              {{"transport", Money(1500)}, {"food", Money(2500)}}}));
    EXPECT_EQ(computeMonthlySummary(list, {2025, 2, 1}), (MonthlySummary{"2025-02", {}, {}, {}, {}}));
    EXPECT_EQ(computeMonthlySummary({tx("big", TxType::expense, 100, {2025, 3, 1})}, {2025, 3, 1}).balance,
              Money(-100));
}

TEST(ComputeMonthlyExpenseTrend, CoversTheSixMonthsEndingWithTodaysOldestFirst) {
    // The window runs from October 2024 to March 2025, so the row of 30 September misses it by one
    // day.
    const std::vector<TransactionFigures> list = {{{2025, 3, 31}, TxType::expense, Money(100), "food"},
                                                  {{2024, 10, 1}, TxType::expense, Money(200), "food"},
                                                  {{2024, 9, 30}, TxType::expense, Money(400), "food"}};
    std::vector<std::string> months;
    std::vector<Money> expenses;
    // Starting from the 31st matters: stepping back to the shorter February or November must not
    // spill over into the following month and list it twice.
    for (const auto& summary : computeMonthlyExpenseTrend(list, {2025, 3, 31})) {
        months.push_back(summary.month);
        expenses.push_back(summary.expense);
    }
    EXPECT_EQ(months, (std::vector<std::string>{"2024-10", "2024-11", "2024-12", "2025-01", "2025-02", "2025-03"}));
    EXPECT_EQ(expenses, (std::vector<Money>{Money(200), {}, {}, {}, {}, Money(100)}));
}

class MonthReportsTest : public testing::ReportTest {
protected:
    GetMonthlySummaryUseCase summary() { return {container->transactionRepositoryProvider(), container->clockProvider()}; }

    BudgetStatus budgetStatus(const std::optional<std::string>& setting) {
        return job([&] {
            // A setting stays stored for the rest of the test, and an absent one is not cleared
            // here, so a case without a setting has to run before those that store one.
            if (setting) container->configRepositoryProvider().set(std::string(kMonthlyBudgetKey), *setting);
            return GetBudgetStatusUseCase(container->configRepositoryProvider(), summary()).call().value();
        });
    }
};

TEST_F(MonthReportsTest, SummaryOfAMonthReadsItsTransactionsInListOrder) {
    // Stored oldest first, but the list is read newest first, so transport from 5 March precedes
    // food in the result.
    store({tx("f1", TxType::expense, 100, {2025, 3, 1}, "food"), tx("f2", TxType::expense, 200, {2025, 3, 3}, "food"),
           tx("t1", TxType::expense, 50, {2025, 3, 5}, "transport"),
           tx("other-month", TxType::expense, 1, {2025, 2, 28}, "health")});
    const auto march = job([&] { return summary().call().value(); });
    EXPECT_EQ(march.byCategory, (std::vector<CategoryTotal>{{"transport", Money(50)}, {"food", Money(300)}}));
    // Any day stands for its whole month: the 15th finds the row of the 28th.
    EXPECT_EQ(job([&] { return summary().call(DateOnly(2025, 2, 15)).value(); }).expense, Money(1));
}

TEST_F(MonthReportsTest, BudgetStatusAgainstTheStoredBudget) {
    store({tx("spent", TxType::expense, 50000, {2025, 3, 2})});
    // Text that is not a whole number counts as a budget of zero, which gives 0 percent and is
    // never over. Spending exactly the budget is 100 percent and still not over. A negative budget
    // keeps its sign, 50000 / -100000 = -50 percent, and is not reported as over either.
    const struct { std::optional<std::string> setting; std::int64_t budget; double percent; bool over; } cases[] = {
        {std::nullopt, 0, 0, false}, {"abc", 0, 0, false},       {"", 0, 0, false},       {"12.5", 0, 0, false},
        {"50000", 50000, 100, false}, {"+50000", 50000, 100, false}, {"49999", 49999, 50000.0 / 49999 * 100, true},
        {"200000", 200000, 25, false}, {"-100000", -100000, -50, false},
    };
    for (const auto& c : cases) {
        const auto status = budgetStatus(c.setting);
        EXPECT_EQ(status.budget, Money(c.budget)) << c.setting.value_or("(absent)");
        EXPECT_EQ(status.spent, Money(50000));
        EXPECT_DOUBLE_EQ(status.percentUsed, c.percent) << c.setting.value_or("(absent)");
        EXPECT_EQ(status.isOverBudget, c.over) << c.setting.value_or("(absent)");
    }
    // A card charge counts as spending, so 50001 now exceeds the budget of 50000.
    store({tx("one-cent-more", TxType::creditCharge, 1, {2025, 3, 3})});
    EXPECT_TRUE(budgetStatus("50000").isOverBudget);
}

TEST_F(MonthReportsTest, CompareMonthsAgainstAZeroMonthAndAHigherOne) {
    store({tx("march", TxType::expense, 30000, {2025, 3, 2}), tx("may", TxType::expense, 15000, {2025, 5, 2}),
           tx("june", TxType::expense, 20000, {2025, 6, 2})});
    // The percentage is relative to the previous month: (15000 - 20000) / 20000 = -25, and the
    // reverse is 5000 / 15000, a third. With nothing spent in the previous month it is 0 instead
    // of a division by zero.
    const struct { DateOnly current, previous; std::int64_t diff; double percent; } cases[] = {
        {{2025, 3, 1}, {2025, 2, 1}, 30000, 0},
        {{2025, 5, 1}, {2025, 6, 1}, -5000, -25},
        {{2025, 6, 1}, {2025, 5, 1}, 5000, 100.0 / 3},
    };
    for (const auto& c : cases) {
        const auto comparison =
            job([&] { return CompareMonthsUseCase(summary()).call(c.current, c.previous).value(); });
        EXPECT_EQ(comparison.current.month, c.current.monthKey());
        EXPECT_EQ(comparison.previous.month, c.previous.monthKey());
        EXPECT_EQ(comparison.expenseDiff, Money(c.diff)) << c.current.format();
        EXPECT_DOUBLE_EQ(comparison.expenseDiffPercent, c.percent) << c.current.format();
    }
}

TEST_F(MonthReportsTest, CategorySpendMatchesTheKeyExactly) {
    store({tx("food", TxType::expense, 100, {2025, 3, 1}, "food"), tx("card", TxType::creditCharge, 200, {2025, 3, 2}, "food"),
           tx("refund", TxType::income, 5000, {2025, 3, 3}, "food"), tx("april", TxType::expense, 300, {2025, 4, 1}, "food"),
           transferLeg("out", TxType::expense, 700, {2025, 3, 4}), transferLeg("in", TxType::income, 700, {2025, 3, 4})});
    // Food is 100 + 200; the income row and the April row are left out. Unlike the monthly
    // summary, asking for "transfer" does count the outgoing leg. Case and a leading space both
    // matter, and an unmatched category gives zero, not an error.
    const struct { std::string category; std::int64_t amount; } cases[] = {
        {"food", 300}, {"Food", 0}, {" food", 0}, {"transfer", 700}, {"health", 0},
    };
    for (const auto& c : cases) {
        const auto spend = job([&] {
            return GetCategorySpendUseCase(container->transactionRepositoryProvider(), container->clockProvider())
                .call(c.category)
                .value();
        });
        EXPECT_EQ(spend, (CategorySpend{c.category, "2025-03", Money(c.amount)})) << c.category;
    }
}

}  // namespace
}  // namespace lumarest
