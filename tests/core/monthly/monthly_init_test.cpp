/*
 * Checks which recurring charges fall due in a month and that the scheduler posts them once. The
 * first test runs the date rule alone over a table of cases; the others store charges, set the day
 * and run the scheduler on the fixture's database, then read back the flag, the balance and the
 * transactions. The stored month flag links one run to the next: while it names the current month,
 * a further run posts nothing. The day must therefore be set before the run it is meant for.
 */
#include <gtest/gtest.h>

#include "application/services/monthly_init_scheduler.h"
#include "application/startup/app_bootstrap.h"
#include "core/reports/report_fixture.h"
#include "data/database/database_error.h"
#include "support/raw_sqlite.h"

namespace lumarest {
namespace {

using testing::noonOf;

// The account is given by name, and the description built from the id is what the scheduler's
// refusal texts begin with.
RecurringCharge fixedCharge(const std::string& id, const DateOnly& start, RecurringFrequency frequency,
                            std::int64_t cents = 1000, const std::string& account = "Ahorros") {
    return RecurringCharge{id, RecurringType::fixed, "Cargo " + id, true, "utilities", Money(cents), start,
                           noonOf({2024, 1, 1}), std::nullopt, account, std::nullopt, std::nullopt, std::nullopt,
                           frequency};
}

// A plan is charged to the Visa card and names no account, so posting one leaves the balance of
// Ahorros as it was.
RecurringCharge plan(const std::string& id, const DateOnly& start, int remaining = 3) {
    return RecurringCharge{id, RecurringType::installment, "Plan " + id, true, "shopping", Money(2000), start,
                           noonOf({2024, 1, 1}), "Visa", std::nullopt, Money(12000), 6, remaining,
                           RecurringFrequency::monthly};
}

TEST(IsDueThisMonth, FixedChargesFollowTheirPeriodFromTheStartMonth) {
    using F = RecurringFrequency;
    // Whole months from the start month decide, not days: a quarterly charge from 15 January is
    // due on 2 January and in April (3 months on), but not in February (1) or the December before
    // (-1). A semiannual one from November is due in May (6) and not in August (9). Plans are due
    // whatever their start month or frequency says.
    const struct { RecurringCharge charge; DateOnly today; bool due; } cases[] = {
        {fixedCharge("q", {2025, 1, 15}, F::quarterly), {2025, 1, 2}, true},
        {fixedCharge("q", {2025, 1, 15}, F::quarterly), {2025, 4, 30}, true},
        {fixedCharge("q", {2025, 1, 15}, F::quarterly), {2025, 7, 1}, true},
        {fixedCharge("q", {2025, 1, 15}, F::quarterly), {2025, 10, 15}, true},
        {fixedCharge("q", {2025, 1, 15}, F::quarterly), {2026, 1, 5}, true},
        {fixedCharge("q", {2025, 1, 15}, F::quarterly), {2025, 2, 15}, false},
        {fixedCharge("q", {2025, 1, 15}, F::quarterly), {2024, 12, 31}, false},
        {fixedCharge("a", {2024, 2, 29}, F::annual), {2025, 2, 28}, true},
        {fixedCharge("a", {2024, 2, 29}, F::annual), {2026, 2, 1}, true},
        {fixedCharge("a", {2024, 2, 29}, F::annual), {2025, 3, 1}, false},
        {fixedCharge("s", {2024, 11, 30}, F::semiannual), {2025, 5, 1}, true},
        {fixedCharge("s", {2024, 11, 30}, F::semiannual), {2025, 8, 1}, false},
        {fixedCharge("m", {2025, 4, 1}, F::monthly), {2025, 3, 31}, false},
        {fixedCharge("m", {2025, 3, 31}, F::monthly), {2025, 3, 1}, true},
        {fixedCharge("m", {2023, 12, 31}, F::monthly), {2025, 3, 7}, true},
        {plan("p", {2025, 9, 1}), {2025, 3, 7}, true},
        {copyWith(plan("p", {2025, 1, 1}), [](RecurringCharge& c) { c.frequency = F::annual; }), {2025, 6, 7}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isDueThisMonth(c.charge, c.today), c.due)
            << nameOf(c.charge.frequency) << " from " << c.charge.startDate.format() << " on " << c.today.format();
}

class MonthlyInitTest : public testing::ReportTest {
protected:
    // No day is set here, so a test that sets none runs on the fixture's own day, which falls in
    // March 2025.
    void SetUp() override {
        store(Account{"acc-ahorros", "Ahorros", Money(10000), "#3b82f6", OwnerType::own, noonOf({2024, 1, 1})});
        store(Card{"card-visa", "Visa", Money(500000), "#ef4444", Money(0), Money(0), 15, 5, noonOf({2024, 1, 1}),
                   std::nullopt});
    }
    MonthlyInitResult run() {
        return job([&] { return container->monthlyInitSchedulerProvider().ensureRun().value(); });
    }
    std::optional<std::string> flag() {
        return job([&] { return container->monthFlagsRepositoryProvider().read(); });
    }
    std::int64_t balance() {
        return job([&] { return container->accountRepositoryProvider().findByIdOrName("Ahorros")->balance.cents(); });
    }
};

TEST_F(MonthlyInitTest, PostsTheMonthsAutomaticChargesOnceAndListsTheRefused) {
    // Of the six charges below, two are posted: rent, which takes 60.00 of the 100.00, and tv,
    // which goes to the card. The order matters, because too-big at 50.00 would fit if it came
    // before rent.
    setToday({2025, 3, 20});
    store(fixedCharge("rent", {2024, 6, 1}, RecurringFrequency::monthly, 6000));
    // A charge that is not automatic is passed over in silence: it is neither counted nor listed
    // among the refused.
    store(copyWith(fixedCharge("manual", {2024, 6, 1}, RecurringFrequency::monthly),
                   [](RecurringCharge& c) { c.automatic = false; }));
    // March is two months after January, so this quarterly charge is not due, and it is not listed
    // either.
    store(fixedCharge("not-due", {2025, 1, 1}, RecurringFrequency::quarterly));
    store(fixedCharge("too-big", {2025, 3, 1}, RecurringFrequency::monthly, 5000));  // 40.00 left after rent
    store(plan("tv", {2025, 8, 1}));
    store(fixedCharge("gone", {2025, 3, 1}, RecurringFrequency::monthly, 100, "Cerrada"));

    EXPECT_EQ(run(), (MonthlyInitResult{2,
                                        {"Cargo too-big: Saldo insuficiente en la cuenta seleccionada",
                                         "Cargo gone: Account no encontrado: Cerrada"},
                                        false}));
    // The flag is written although two charges were refused. The second run below returns an empty
    // list, so refused charges are not tried again this month.
    EXPECT_EQ(flag(), "2025-03");
    EXPECT_EQ(balance(), 4000);
    const auto posted = allTransactions();
    ASSERT_EQ(posted.size(), 2u);
    // Both charges start on the first of a month, yet the transactions carry the day of the run.
    for (const auto& t : posted) EXPECT_EQ(t.date, DateOnly(2025, 3, 20)) << "dated on the day of the run";

    EXPECT_EQ(run(), (MonthlyInitResult{0, {}, true}));
    EXPECT_EQ(allTransactions().size(), 2u);
    EXPECT_EQ(balance(), 4000);
}

TEST_F(MonthlyInitTest, WritesTheFlagEvenWithNothingDue) {
    EXPECT_EQ(run(), (MonthlyInitResult{0, {}, false}));
    EXPECT_EQ(flag(), "2025-03");
}

// The flag holds the year as well as the month, so January 2026 counts as new after December 2025,
// and the last day of January still belongs to the run of the 5th.
TEST_F(MonthlyInitTest, RunsAgainWhenTheYearTurns) {
    store(fixedCharge("rent", {2024, 6, 1}, RecurringFrequency::monthly));
    setToday({2025, 12, 31});
    EXPECT_EQ(run().appliedCount, 1);
    setToday({2026, 1, 5});
    EXPECT_EQ(run().appliedCount, 1);
    EXPECT_EQ(flag(), "2026-01");
    setToday({2026, 1, 31});
    EXPECT_TRUE(run().alreadyRanThisMonth);
}

}  // namespace
}  // namespace lumarest
