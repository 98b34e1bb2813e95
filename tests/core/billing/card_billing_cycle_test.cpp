/*
 * Checks the date arithmetic of a card's billing cycle on tables of dates, then the scheduler that
 * applies it to stored cards. The scheduler tests share one pattern: store a card and perhaps some
 * transactions, set today's date, call refresh() and read the card back. refresh() gives the
 * number of cards brought up to date, so 0 means that no cycle had moved. What moves a cycle is a
 * cut-off later than the card's last reset that is on or before today.
 */
#include <gtest/gtest.h>

#include "application/services/card_billing_cycle_scheduler.h"
#include "core/reports/report_fixture.h"
#include "domain/usecases/billing/card_billing_cycle.h"

namespace lumarest {
namespace {

using testing::tx;

// A day past the month's end becomes its last day, so 31 gives 30 April. The years 2100 and 2000
// pin the century rule: day 29 gives 28 February in 2100, which is no leap year, while day 30
// gives 29 February in 2000, which is one.
TEST(CardBillingCycle, CutoffClampsToTheMonthsLength) {
    const struct { int year, month, day; DateOnly expected; } cases[] = {
        {2025, 2, 31, {2025, 2, 28}}, {2024, 2, 31, {2024, 2, 29}}, {2025, 4, 31, {2025, 4, 30}},
        {2025, 1, 15, {2025, 1, 15}}, {2100, 2, 29, {2100, 2, 28}}, {2000, 2, 30, {2000, 2, 29}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CardBillingCycle::cutoffDateInMonth(c.year, c.month, c.day), c.expected)
            << c.year << "-" << c.month << " day " << c.day;
}

// While this month's clamped cut-off is still ahead, the answer is last month's, clamped afresh
// from the card's own day. For 27 February 2025 and day 31, February's cut-off is the 28th, not
// yet reached, so the result is 31 January and not 28 January.
TEST(CardBillingCycle, MostRecentCutoffCountsTheDayItselfAsPassed) {
    const struct { DateOnly date; int cutoffDay; DateOnly expected; } cases[] = {
        {{2025, 3, 10}, 15, {2025, 2, 15}}, {{2025, 3, 15}, 15, {2025, 3, 15}}, {{2025, 3, 16}, 15, {2025, 3, 15}},
        {{2025, 3, 1}, 31, {2025, 2, 28}},  {{2025, 3, 31}, 31, {2025, 3, 31}}, {{2025, 2, 27}, 31, {2025, 1, 31}},
        {{2025, 2, 28}, 31, {2025, 2, 28}}, {{2024, 2, 28}, 31, {2024, 1, 31}}, {{2024, 2, 29}, 30, {2024, 2, 29}},
        {{2026, 1, 5}, 20, {2025, 12, 20}}, {{2025, 1, 1}, 1, {2025, 1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CardBillingCycle::mostRecentCutoffOnOrBefore(c.date, c.cutoffDay), c.expected)
            << c.date.format() << " day " << c.cutoffDay;
}

// The month after the cut-off is used even when the payment day is still to come in the cut-off's
// own month: a cut-off on 5 March with payment day 20 is due on 20 April, not 20 March.
TEST(CardBillingCycle, PaymentFallsInTheFollowingMonth) {
    const struct { DateOnly cutoff; int paymentDay; DateOnly expected; } cases[] = {
        {{2025, 3, 5}, 20, {2025, 4, 20}},  {{2025, 3, 20}, 5, {2025, 4, 5}},   {{2025, 1, 31}, 30, {2025, 2, 28}},
        {{2024, 1, 31}, 30, {2024, 2, 29}}, {{2025, 12, 20}, 5, {2026, 1, 5}}, {{2025, 3, 31}, 31, {2025, 4, 30}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CardBillingCycle::paymentDueDateFor(c.cutoff, c.paymentDay), c.expected)
            << c.cutoff.format() << " pay day " << c.paymentDay;
}

// Only the month of the date is stepped; the day comes from the second argument. So 1 December
// with day 31 and step +1 gives 31 January of the next year, and 31 March stepped back clamps to
// February's end.
TEST(CardBillingCycle, AdjacentMonthIgnoresTheGivenDay) {
    const struct { DateOnly date; int day, step; DateOnly expected; } cases[] = {
        {{2025, 3, 31}, 31, -1, {2025, 2, 28}}, {{2025, 1, 10}, 10, -1, {2024, 12, 10}},
        {{2025, 12, 1}, 31, +1, {2026, 1, 31}}, {{2024, 3, 31}, 30, -1, {2024, 2, 29}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CardBillingCycle::cutoffInAdjacentMonth(c.date, c.day, c.step), c.expected)
            << c.date.format() << " step " << c.step;
}

class RefreshTest : public testing::ReportTest {
protected:
    // With cut-off day 15 and the last reset on 15 February 2025, this card's cycle next moves on
    // 15 March.
    Card visa{"card-visa", "Visa", Money(500000), "#ef4444", Money(0), Money(0), 15, 5,
              testing::noonOf({2025, 1, 1}), DateOnly(2025, 2, 15)};

    int refresh() {
        const auto result = job([&] { return container->cardBillingCycleSchedulerProvider().ensureRun().value(); });
        EXPECT_TRUE(result.skippedDescriptions.empty());
        return result.refreshedCount;
    }
    // The card is matched by the text given here, so a test can pass another card's name or an id
    // to make a charge that must not count.
    static Transaction onCard(const std::string& id, std::int64_t cents, const DateOnly& date,
                              const std::string& card = "Visa", TxType type = TxType::creditCharge) {
        return copyWith(tx(id, type, cents, date), [&](Transaction& t) { t.card = card; });
    }
    Card stored(const std::string& name) {
        return job([&] { return container->cardRepositoryProvider().findByIdOrName(name).value(); });
    }
};

TEST_F(RefreshTest, RecomputesTheClosedAndTheOpenCycleOnceTheCutoffHasPassed) {
    store(visa);
    // With today at 20 March, the closed cycle runs from 16 February to 15 March and the open one
    // from 16 March to today, ends included. That gives 1000 + 2000 = 3000 for the next payment
    // and 400 + 50 = 450 spent. The other amounts differ from one another, so a wrong total shows
    // which row slipped in: 3001 would be the charge made on the previous cut-off day.
    store({
        onCard("before-cycle", 1, {2025, 2, 15}),
        onCard("closed-1", 1000, {2025, 2, 16}),
        onCard("closed-2", 2000, {2025, 3, 15}),
        onCard("open-1", 400, {2025, 3, 16}),
        onCard("open-2", 50, {2025, 3, 20}),
        onCard("future", 7000, {2025, 3, 22}),  // recorded ahead of its date
        onCard("payment", 900, {2025, 3, 1}, "Visa", TxType::creditPayment),
        onCard("other-card", 3000, {2025, 3, 1}, "Mastercard"),
        onCard("by-id", 5000, {2025, 3, 1}, visa.id),  // only the name ties a charge to the card
        tx("cash", TxType::expense, 800, {2025, 3, 1}),
    });
    setToday({2025, 3, 20});

    EXPECT_EQ(refresh(), 1);
    const Card card = stored("Visa");
    EXPECT_EQ(card.nextPayment, Money(3000));
    EXPECT_EQ(card.monthlySpent, Money(450));
    EXPECT_EQ(card.lastReset, DateOnly(2025, 3, 15));
    // Undoing the three refreshed fields lets one comparison with the starting card cover the
    // rest.
    EXPECT_EQ(copyWith(card, [&](Card& c) {
                  c.nextPayment = visa.nextPayment;
                  c.monthlySpent = visa.monthlySpent;
                  c.lastReset = visa.lastReset;
              }),
              visa)
        << "no other field changes";
}

TEST_F(RefreshTest, LeavesTheCardAloneForTheRestOfTheCycle) {
    store(visa);
    setToday({2025, 3, 20});
    ASSERT_EQ(refresh(), 1);
    // An incremental update made after the refresh, as recording a charge does.
    store(copyWith(stored("Visa"), [](Card& c) { c.monthlySpent = Money(1234); }));

    // 14 April is the last day before the next cut-off. No charge is stored, so a recomputation on
    // either day would replace the 1234 with 0.
    for (const DateOnly day : {DateOnly(2025, 3, 25), DateOnly(2025, 4, 14)}) {
        setToday(day);
        EXPECT_EQ(refresh(), 0) << day.format();
        EXPECT_EQ(stored("Visa").monthlySpent, Money(1234)) << day.format();
    }
    setToday({2025, 4, 15});
    EXPECT_EQ(refresh(), 1);
    EXPECT_EQ(stored("Visa").monthlySpent, Money(0));
    EXPECT_EQ(stored("Visa").lastReset, DateOnly(2025, 4, 15));
}

TEST_F(RefreshTest, ANewCardGetsZeroFiguresAndItsLatestCutoff) {
    // Without a last reset there is nothing to compare with, so the card is due at once. The 999
    // and 888 are there to be overwritten by zeros, as no charges are stored.
    store(copyWith(visa, [](Card& c) {
        c.lastReset.reset();
        c.cutoffDay = 31;
        c.monthlySpent = Money(999);
        c.nextPayment = Money(888);
    }));
    setToday({2026, 1, 5});
    EXPECT_EQ(refresh(), 1);
    EXPECT_EQ(stored("Visa").monthlySpent, Money(0));
    EXPECT_EQ(stored("Visa").nextPayment, Money(0));
    EXPECT_EQ(stored("Visa").lastReset, DateOnly(2025, 12, 31));
}

TEST_F(RefreshTest, CountsOnlyTheCardsWhoseCycleMoved) {
    store(visa);
    store(copyWith(visa, [](Card& c) {
        c.id = "card-amex";
        c.name = "Amex";
        c.cutoffDay = 25;
        c.lastReset = DateOnly(2025, 2, 25);
    }));
    setToday({2025, 3, 20});  // Visa's cut-off (15th) has passed, Amex's (25th) not yet
    EXPECT_EQ(refresh(), 1);
    EXPECT_EQ(stored("Amex").lastReset, DateOnly(2025, 2, 25));
}

}  // namespace
}  // namespace lumarest
