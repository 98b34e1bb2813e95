/*
 * Drives the live monthly summary, expense trend and budget status through a container and checks
 * what reaches their listeners. A listener gets a first value on attaching and a further one after
 * a commit to a table the value reads or after an explicit invalidation. Deliveries are counted
 * from one, so each wait names the delivery it expects.
 */
#include <gtest/gtest.h>

#include "application/reports/report_queries.h"
#include "core/reports/report_fixture.h"
#include "domain/usecases/reports/get_budget_status_use_case.h"
#include "support/derived_deliveries.h"

namespace lumarest {
namespace {

using testing::Deliveries;
using testing::tx;

class DerivedValuesTest : public testing::ReportTest {};

TEST_F(DerivedValuesTest, SummaryAndTrendFollowEachCommittedWrite) {
    // October 2024 is the oldest of the six trend months ending in March 2025, so this row shows
    // at the trend's front while the March summary stays empty.
    store({tx("old", TxType::expense, 100, {2024, 10, 5})});
    Deliveries summary(container->monthlySummaryProvider());
    Deliveries trend(container->monthlyExpenseTrendProvider());
    EXPECT_EQ(summary.awaitValue(1), (MonthlySummary{"2025-03", {}, {}, {}, {}}));
    EXPECT_EQ(trend.awaitValue(1).front().expense, Money(100));
    EXPECT_EQ(trend.awaitValue(1).back().month, "2025-03");

    store({tx("lunch", TxType::expense, 2500, {2025, 3, 7})});
    EXPECT_EQ(summary.awaitValue(2).expense, Money(2500));
    EXPECT_EQ(trend.awaitValue(2).back().expense, Money(2500));

    // A write to another table leaves them alone.
    job([&] { container->configRepositoryProvider().set("theme_mode", "light"); });
    // Acts as a marker: had the setting caused a delivery, the third value would have arrived with
    // no income and the count would pass three.
    store({tx("salary", TxType::income, 10000, {2025, 3, 7}, "salary")});
    EXPECT_EQ(summary.awaitValue(3).income, Money(10000));
    EXPECT_EQ(summary.count(), 3u);
}

TEST_F(DerivedValuesTest, BudgetFollowsTheSettingAndInvalidation) {
    store({tx("lunch", TxType::expense, 60000, {2025, 3, 7})});
    Deliveries budget(container->budgetStatusProvider());
    EXPECT_FALSE(budget.awaitValue(1).isOverBudget);

    job([&] { container->configRepositoryProvider().set(std::string(kMonthlyBudgetKey), "50000"); });
    EXPECT_TRUE(budget.awaitValue(2).isOverBudget);

    // A new month is seen when a screen invalidates the value.
    setToday({2025, 4, 1});
    container->budgetStatusProvider().invalidate();
    EXPECT_EQ(budget.awaitValue(3), (BudgetStatus{Money(50000), Money(0), 0, false}));
}

TEST_F(DerivedValuesTest, ALateListenerGetsTheLatestValueAndStoppingEndsDeliveries) {
    Deliveries first(container->monthlySummaryProvider());
    first.awaitValue(1);
    {
        // Its count is checked without waiting, and it is destroyed before the next write, which
        // must still reach the first listener.
        Deliveries second(container->monthlySummaryProvider());
        EXPECT_EQ(second.count(), 1u) << "the latest value, at once";
    }
    store({tx("lunch", TxType::expense, 10, {2025, 3, 7})});
    EXPECT_EQ(first.awaitValue(2).expense, Money(10));
}

TEST_F(DerivedValuesTest, AReadErrorIsDeliveredAsTheError) {
    auto failing = LiveQuery<int>{{"transactions"}, []() -> int { throw std::runtime_error("Monto inválido"); }};
    DerivedValue<int> value(container->ledgerWorkerProvider(), failing);
    Deliveries<int> deliveries(value);
    const auto delivered = deliveries.await(1);
    ASSERT_TRUE(std::holds_alternative<std::exception_ptr>(delivered));
    EXPECT_THROW(std::rethrow_exception(std::get<std::exception_ptr>(delivered)), std::runtime_error);
}

}  // namespace
}  // namespace lumarest
