/*
 * Runs the balance, debt, recent-transactions, month-detail and recurring-charge use cases against
 * repositories filled by each test. Rows go in through the fixture's store or a repository, and
 * the reads run inside job, whose result comes back to the test thread for comparison. The
 * expectations concentrate on which rows are left out, in what order the rest come, and where a
 * list is cut.
 */
#include <gtest/gtest.h>

#include "core/reports/report_fixture.h"
#include "domain/usecases/reports/get_balance_overview_use_case.h"
#include "domain/usecases/reports/get_debt_summary_use_case.h"
#include "domain/usecases/reports/get_recent_transactions_use_case.h"
#include "domain/usecases/reports/get_recurring_charges_use_case.h"
#include "domain/usecases/reports/get_transactions_detail_use_case.h"

namespace lumarest {
namespace {

using testing::noonOf;
using testing::tx;

// Keeps the order of the list, so one comparison checks both which rows came back and how they are
// sorted.
std::vector<std::string> idsOf(const std::vector<Transaction>& list) {
    std::vector<std::string> ids;
    for (const auto& t : list) ids.push_back(t.id);
    return ids;
}

class LedgerReportsTest : public testing::ReportTest {
protected:
    Account account(const std::string& name, std::int64_t cents, OwnerType owner = OwnerType::own) {
        return {"acc-" + name, name, Money(cents), "#3b82f6", owner, noonOf({2024, 1, 1})};
    }
    Debt debt(const std::string& id, std::int64_t cents, DebtType type, DebtStatus status) {
        return {id, "Deuda " + id, "Ana", "", Money(cents), type, status, "#fff", noonOf({2024, 1, 1}),
                noonOf({2024, 1, 1})};
    }
    std::vector<Transaction> recent(int limit) {
        return job([&] { return GetRecentTransactionsUseCase(container->transactionRepositoryProvider()).call(limit).value(); });
    }
    // Without a month the use case takes the current one from the clock, which these tests expect
    // to be March 2025.
    TransactionsDetail detail(std::optional<DateOnly> month = std::nullopt) {
        return job([&] {
            return GetTransactionsDetailUseCase(container->transactionRepositoryProvider(), container->clockProvider())
                .call(month)
                .value();
        });
    }
    // `count` transactions dated in March 2025, spread over its days.
    void storeMarch(int count) {
        std::vector<Transaction> list;
        // The day is 1 + i % 31, so i = 30 gives the 31st and i = 31 starts again at the 1st. The
        // type cycles through the first four enum values, since the detail report lists every
        // type.
        for (int i = 0; i < count; ++i)
            list.push_back(tx("m" + std::to_string(i), TxType(i % 4), 100 + i, {2025, 3, 1 + i % 31}));
        store(list);
    }
};

TEST_F(LedgerReportsTest, BalanceOverviewCountsOwnAccountsAndListsEveryCard) {
    const auto overview = [&] {
        return job([&] {
            return GetBalanceOverviewUseCase(container->accountRepositoryProvider(), container->cardRepositoryProvider())
                .call()
                .value();
        });
    };
    // Somebody else's account: its 100000 must appear neither in the total nor in the account
    // list.
    store(account("Tercero", 100000, OwnerType::third));
    store(Card{"card-visa", "Visa", Money(500000), "#ef4444", Money(1200), Money(0), 15, 5, noonOf({2024, 1, 1}),
               std::nullopt});
    // The card is listed even with no own account, and its 1200 is not taken off the total, which
    // stays zero.
    EXPECT_EQ(overview(), (BalanceOverview{Money(0), {}, {{"Visa", Money(1200), Money(500000)}}}));

    store(account("Ahorros", 50000));
    store(account("Corriente", -2000));
    // A negative balance lowers the total: 50000 - 2000 = 48000.
    EXPECT_EQ(overview(), (BalanceOverview{Money(48000),
                                           {{"Ahorros", Money(50000)}, {"Corriente", Money(-2000)}},
                                           {{"Visa", Money(1200), Money(500000)}}}));
}

TEST_F(LedgerReportsTest, DebtSummaryLeavesPaidDebtsOut) {
    const Debt owed = debt("d1", 3000, DebtType::contra, DebtStatus::pending);
    const Debt lent = debt("d2", 500, DebtType::favor, DebtStatus::pending);
    job([&] {
        auto& debts = container->debtRepositoryProvider();
        debts.add(owed);
        // The amount is large so that a paid debt slipping into the total owed would be obvious.
        debts.add(debt("d3", 99999, DebtType::contra, DebtStatus::paid));
        debts.add(lent);
        debts.add(debt("d4", 100, DebtType::contra, DebtStatus::pending));
    });
    const auto summary = job([&] { return GetDebtSummaryUseCase(container->debtRepositoryProvider()).call().value(); });
    // Only the pending debts of this direction add up: 3000 + 100 = 3100.
    EXPECT_EQ(summary.totalOwedByMe, Money(3100));
    EXPECT_EQ(summary.totalOwedToMe, Money(500));
    // Both directions share one list. The paid d3 is skipped, so d1, d2 and d4 remain.
    ASSERT_EQ(summary.pendingDebts.size(), 3u);
    EXPECT_EQ(summary.pendingDebts[0], owed);
    EXPECT_EQ(summary.pendingDebts[1], lent);
}

TEST_F(LedgerReportsTest, RecentTransactionsNewestDateThenNewestRecorded) {
    auto early = tx("same-day-early", TxType::expense, 100, {2025, 3, 5});
    auto late = copyWith(early, [](Transaction& t) {
        t.id = "same-day-late";
        t.createdAt += std::chrono::hours(1);
    });
    // Stored in an order that matches neither date nor recording time, so the expected order can
    // only come from sorting.
    store({late, tx("older", TxType::income, 100, {2025, 3, 1}), early, tx("newest", TxType::expense, 1, {2025, 3, 6})});
    EXPECT_EQ(idsOf(recent(10)), (std::vector<std::string>{"newest", "same-day-late", "same-day-early", "older"}));
    EXPECT_EQ(idsOf(recent(2)), (std::vector<std::string>{"newest", "same-day-late"}));
    // Zero is a valid limit and gives an empty list, while a negative one throws inside the job
    // and the exception must reach the caller.
    EXPECT_TRUE(recent(0).empty());
    EXPECT_THROW(recent(-1), std::invalid_argument);
}

TEST_F(LedgerReportsTest, DetailCutsAtThreeHundred) {
    // Exactly 300 rows fit and are not marked as truncated; the 301st sets the flag while the list
    // stays at 300.
    storeMarch(300);
    EXPECT_EQ(detail().transactions.size(), 300u);
    EXPECT_FALSE(detail().truncated);
    store({tx("one-more", TxType::creditPayment, 5, {2025, 3, 31})});
    const auto cut = detail(DateOnly(2025, 3, 1));
    EXPECT_EQ(cut.transactions.size(), 300u);
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(cut.transactions.front().date, DateOnly(2025, 3, 31));
    // The comparison is strict, so rows sharing a date pass in whichever order they come.
    EXPECT_TRUE(std::is_sorted(cut.transactions.begin(), cut.transactions.end(),
                               [](const Transaction& a, const Transaction& b) { return a.date.isAfter(b.date); }));
    EXPECT_EQ(detail(DateOnly(2025, 4, 1)), (TransactionsDetail{}));
}

TEST_F(LedgerReportsTest, RecurringChargesInRepositoryOrder) {
    const RecurringCharge charge{"b", RecurringType::fixed, "Luz", true, "utilities", Money(100), {2025, 1, 1},
                                 noonOf({2024, 1, 1}), std::nullopt, "Ahorros", std::nullopt, std::nullopt,
                                 std::nullopt, RecurringFrequency::monthly};
    store(charge);
    // The copy differs only in its id and is stored second. Coming back second shows that the list
    // is not sorted by id.
    store(copyWith(charge, [](RecurringCharge& c) { c.id = "a"; }));
    const auto charges =
        job([&] { return GetRecurringChargesUseCase(container->recurringChargeRepositoryProvider()).call().value(); });
    ASSERT_EQ(charges.size(), 2u);
    EXPECT_EQ(charges[0], charge);
    EXPECT_EQ(charges[1].id, "a");
}

}  // namespace
}  // namespace lumarest
