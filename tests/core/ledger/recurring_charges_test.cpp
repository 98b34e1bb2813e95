// Adding, applying and removing fixed charges and instalment plans.

#include "data/database/database_error.h"
#include "domain/usecases/recurring/add_recurring_charge_use_case.h"
#include "domain/usecases/recurring/apply_recurring_charge_use_case.h"
#include "domain/usecases/recurring/remove_recurring_charge_use_case.h"
#include "ledger_test_support.h"

namespace lumarest::testing {
namespace {

// Follows a recurring charge from adding to its end. Adding stores it without posting; each apply
// posts one instalment or month and counts a plan down; the last instalment moves the plan to the
// history, and removal deletes a charge but keeps its postings. The tests create charges through
// the use case or put them straight into the repository, which also takes states that adding
// refuses. Every use case call runs as an operation of its own, and ledgerState() before and after
// shows whether a refused or failed one left anything.
class RecurringChargesTest : public LedgerTest {
protected:
    Result<RecurringCharge> add(AddRecurringChargeUseCase::Input input) {
        return op([&] { return c().addRecurringChargeUseCaseProvider().call(input, newId); });
    }
    // Without a date the use case posts under today's date, so tests that check another day have
    // to pass it.
    Result<> apply(const std::string& id, std::optional<DateOnly> date = std::nullopt) {
        return op([&] { return c().applyRecurringChargeUseCaseProvider().call(id, newId, date); });
    }
    // Stores a plan at a chosen point of its life, bypassing the checks of the add use case. A
    // remaining count of 0 can be set up this way, while adding refuses a plan whose instalments
    // are all paid. The total follows from the fixed monthly 5000, so 6 instalments give 30000.
    RecurringCharge storePlan(int total, int remaining) {
        RecurringCharge plan{"plan-1", RecurringType::installment, "Laptop", true, "shopping", Money(5000),
                             DateOnly(2025, 1, 10), fixedNow(), "Visa", std::nullopt, Money(5000 * total), total,
                             remaining, RecurringFrequency::monthly};
        job([&] { c().recurringChargeRepositoryProvider().add(plan); });
        return plan;
    }
};

TEST_F(RecurringChargesTest, PlanWithInstalmentsAlreadyPaidContinuesFromTheNextNumber) {
    seedCard("Visa");
    // The account and the annual frequency are passed on purpose although neither suits a plan;
    // the checks below expect the first to be dropped and the second to become monthly.
    const auto added = add({.type = RecurringType::installment, .description = "Laptop", .category = "shopping",
                            .monthlyAmount = Money(5000), .card = "Visa", .account = "Ahorros",
                            .frequency = RecurringFrequency::annual, .totalInstallments = 6, .paidInstallments = 2});
    ASSERT_EQ(outcome(added), "success");
    const auto stored = charge(added.value().id);
    ASSERT_TRUE(stored);
    // asStored brings the returned time stamp to whole seconds; without it the comparison could
    // fail on the fraction alone.
    EXPECT_EQ(*stored, asStored(added.value())) << "the success value is the stored charge";
    EXPECT_EQ(stored->totalAmount, Money(30000));
    // 6 instalments with 2 already paid leave 4. The total is still counted over all of them, 6 x
    // 5000 = 30000.
    EXPECT_EQ(stored->remainingInstallments, 4);
    EXPECT_EQ(stored->startDate, kToday);
    EXPECT_FALSE(stored->account) << "an account passed with a plan is dropped";
    EXPECT_EQ(stored->frequency, RecurringFrequency::monthly);
    EXPECT_TRUE(transactions().empty()) << "adding posts nothing";

    ASSERT_EQ(outcome(apply(stored->id)), "success");
    const auto posted = transactions();
    ASSERT_EQ(posted.size(), 1u);
    // The number comes from the count before posting: 6 in total less 4 remaining are 2 done, so
    // this is the third. After it 3 remain.
    EXPECT_EQ(posted[0].description, "[Cuota 3/6] Laptop");
    EXPECT_EQ(posted[0].date, kToday) << "today when no date is given";
    EXPECT_EQ(posted[0].type, TxType::creditCharge);
    EXPECT_EQ(charge(stored->id)->remainingInstallments, 3);
    EXPECT_EQ(card("Visa").monthlySpent.cents(), 5000);
}

TEST_F(RecurringChargesTest, AddRefusesIncompleteCharges) {
    using Input = AddRecurringChargeUseCase::Input;
    // Turns an input into an instalment plan. Rows that do not go through it keep the default
    // type, which is a fixed charge.
    const auto plan = [](Input input) {
        input.type = RecurringType::installment;
        return input;
    };
    // A fixed charge needs exactly one of card and account, while a plan needs a card and an
    // account does not replace it. Paying 3 of 3 leaves nothing to apply and has its own failure,
    // different from a negative count. In the last row half of INT64_MAX times 3 does not fit in
    // 64 bits, so the plan is refused instead of getting a wrapped total.
    const struct {
        Input input;
        DomainFailure failure;
    } cases[] = {
        {{.monthlyAmount = Money(0), .card = "Visa"}, DomainFailure::invalidAmount()},
        {{.monthlyAmount = Money(-100), .card = "Visa"}, DomainFailure::invalidAmount()},
        {{.monthlyAmount = Money(100)}, DomainFailure::cardOrAccountRequired()},
        {{.monthlyAmount = Money(100), .card = "Visa", .account = "A"}, DomainFailure::cardAndAccountBothProvided()},
        {plan({.monthlyAmount = Money(100), .account = "A", .totalInstallments = 3}),
         DomainFailure::cardOrAccountRequired()},
        {plan({.monthlyAmount = Money(100), .card = "Visa"}), DomainFailure::invalidInstallments()},
        {plan({.monthlyAmount = Money(100), .card = "Visa", .totalInstallments = 0}),
         DomainFailure::invalidInstallments()},
        {plan({.monthlyAmount = Money(100), .card = "Visa", .totalInstallments = 3, .paidInstallments = -1}),
         DomainFailure::invalidInstallments()},
        {plan({.monthlyAmount = Money(100), .card = "Visa", .totalInstallments = 3, .paidInstallments = 3}),
         DomainFailure::paidInstallmentsNotLessThanTotal()},
        {plan({.monthlyAmount = Money(INT64_MAX / 2), .card = "Visa", .totalInstallments = 3}),
         DomainFailure::invalidInstallments()},
    };
    for (const auto& k : cases) EXPECT_EQ(outcome(add(k.input)), k.failure.toString());
    // Checked before the accepted plan below, which does draw an id.
    EXPECT_EQ(idsDrawn, 0);
    EXPECT_TRUE(job([&] { return c().recurringChargeRepositoryProvider().getAll(); }).empty());

    const auto single = add(plan({.monthlyAmount = Money(100), .card = "Visa", .totalInstallments = 1}));
    ASSERT_EQ(outcome(single), "success") << "a plan of one instalment may be entered here";
    // No instalments are given as paid, so the whole plan of one is still open.
    EXPECT_EQ(single.value().remainingInstallments, 1);
}

TEST_F(RecurringChargesTest, FixedChargeOnAnAccountNeedsTheWholeMonthlyAmount) {
    seedAccount("Ahorros", 1000);
    // Adding does not look at the balance: 1299 a month is accepted on an account that holds 1000.
    // The balance matters only when the charge is applied.
    const auto added = add({.description = "Gym", .category = "health", .monthlyAmount = Money(1299),
                            .account = "Ahorros", .frequency = RecurringFrequency::quarterly});
    ASSERT_EQ(outcome(added), "success");
    // A fixed charge keeps the frequency it was given, unlike a plan, which is always monthly.
    EXPECT_EQ(added.value().frequency, RecurringFrequency::quarterly);
    EXPECT_FALSE(added.value().totalAmount);

    const auto before = ledgerState();
    EXPECT_EQ(outcome(apply(added.value().id)), DomainFailure::insufficientBalance("acc-Ahorros").toString());
    EXPECT_EQ(ledgerState(), before);

    // Seeding again raises the same account to exactly 1299, so the charge may use up the whole
    // balance and leave 0.
    seedAccount("Ahorros", 1299);
    ASSERT_EQ(outcome(apply(added.value().id, DateOnly(2025, 4, 1))), "success");
    EXPECT_EQ(balance("Ahorros"), 0);
    const auto posted = transactions();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].type, TxType::expense);
    EXPECT_EQ(posted[0].description, "[Fijo] Gym");
    EXPECT_EQ(posted[0].date, DateOnly(2025, 4, 1));
    EXPECT_EQ(posted[0].recurringId, added.value().id);
    EXPECT_EQ(posted[0].account, "Ahorros");
    EXPECT_EQ(*charge(added.value().id), asStored(added.value())) << "a fixed charge is not changed by posting";
}

TEST_F(RecurringChargesTest, LastInstalmentArchivesThePlanInTheSameApply) {
    seedCard("Visa");
    // One instalment of six is left, so this apply posts number 6 and has to close the plan.
    const auto plan = storePlan(6, 1);
    ASSERT_EQ(outcome(apply(plan.id, DateOnly(2025, 6, 10))), "success");
    EXPECT_FALSE(charge(plan.id));
    const auto entry = archived(plan.id);
    ASSERT_TRUE(entry);
    // The history entry holds the date of the last posting, 10 June, ahead of the plan's start, 10
    // January. The time of archiving is compared in its stored form.
    EXPECT_EQ(*entry, (InstallmentHistory{plan.id, "installment", "Laptop", Money(5000), Money(30000), 6,
                                          DateOnly(2025, 6, 10), DateOnly(2025, 1, 10), fixedNowAsStored(), "Visa",
                                          "shopping"}));
    EXPECT_EQ(transactions()[0].description, "[Cuota 6/6] Laptop");
}

TEST_F(RecurringChargesTest, PlanWithNothingRemainingWritesNothing) {
    seedCard("Visa");
    storePlan(6, 0);
    const auto before = ledgerState();
    // Applying a finished plan counts as success and not as a refusal, so callers cannot tell from
    // the result whether anything was posted.
    EXPECT_EQ(outcome(apply("plan-1")), "success");
    EXPECT_EQ(ledgerState(), before);
}

TEST_F(RecurringChargesTest, ApplyRefusesWhatCannotBePosted) {
    seedCard("Visa");
    // These charges go in through the repository because the add use case refuses an amount of 0,
    // a charge with neither card nor account, and a plan without a card.
    job([&] {
        auto& charges = c().recurringChargeRepositoryProvider();
        // The card exists, so the amount is the only thing that can be refused here.
        charges.add(RecurringCharge{"zero", RecurringType::fixed, "x", true, "food", Money(0), kToday, fixedNow(),
                                    "Visa", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                    RecurringFrequency::monthly});
        charges.add(RecurringCharge{"nowhere", RecurringType::fixed, "x", true, "food", Money(100), kToday,
                                    fixedNow(), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                    std::nullopt, RecurringFrequency::monthly});
        // An account is named, but a plan can only be posted to a card, so the answer is the same
        // as for a charge with neither.
        charges.add(RecurringCharge{"no-card-plan", RecurringType::installment, "x", true, "food", Money(100),
                                    kToday, fixedNow(), std::nullopt, "A", Money(300), 3, 2,
                                    RecurringFrequency::monthly});
        // The charge itself is complete; it is refused because its account cannot be found when it
        // is applied.
        charges.add(RecurringCharge{"lost-account", RecurringType::fixed, "x", true, "food", Money(100), kToday,
                                    fixedNow(), std::nullopt, "Gone", std::nullopt, std::nullopt, std::nullopt,
                                    RecurringFrequency::monthly});
    });
    const auto before = ledgerState();
    EXPECT_EQ(outcome(apply("missing")), DomainFailure::notFound("RecurringCharge", "missing").toString());
    EXPECT_EQ(outcome(apply("zero")), DomainFailure::invalidAmount().toString());
    EXPECT_EQ(outcome(apply("nowhere")), DomainFailure::cardOrAccountRequired().toString());
    EXPECT_EQ(outcome(apply("no-card-plan")), DomainFailure::cardOrAccountRequired().toString());
    EXPECT_EQ(outcome(apply("lost-account")), DomainFailure::notFound("Account", "Gone").toString());
    EXPECT_EQ(ledgerState(), before);
    EXPECT_EQ(idsDrawn, 0);
}

// A forced database error part-way: the history already holds an entry with
// the plan's id, so archiving fails after the posting and the card were
// written. Nothing of the apply may stay.
TEST_F(RecurringChargesTest, DatabaseErrorPartWayLeavesNothingOfTheApply) {
    // Starting at 700 and not at 0 makes an undone write visible: the instalment would have raised
    // the figure to 5700.
    seedCard("Visa", 700);
    // Only one instalment remains, so the apply has to go on to archiving, which is where it is
    // meant to fail.
    const auto plan = storePlan(3, 1);
    job([&] {
        c().installmentHistoryRepositoryProvider().add(InstallmentHistory{
            plan.id, "installment", "Old", Money(1), Money(1), 1, kToday, kToday, fixedNow(), "Visa", "food"});
    });
    const auto before = ledgerState();
    EXPECT_THROW(apply(plan.id), DatabaseError);
    reopen();
    EXPECT_EQ(ledgerState(), before);
    EXPECT_EQ(card("Visa").monthlySpent.cents(), 700);
    // The plan must still be there, so that it can be applied again once the cause is gone.
    EXPECT_TRUE(charge(plan.id));
}

TEST_F(RecurringChargesTest, RemovingKeepsThePostingsAndBalances) {
    seedCard("Visa");
    // With three of six remaining, one apply posts an instalment and leaves the plan open, so it
    // is the removal and not the archiving that makes it disappear.
    const auto plan = storePlan(6, 3);
    ASSERT_TRUE(apply(plan.id).isSuccess());
    ASSERT_EQ(outcome(op([&] { return c().removeRecurringChargeUseCaseProvider().call(plan.id); })), "success");
    EXPECT_FALSE(charge(plan.id));
    EXPECT_FALSE(archived(plan.id)) << "removal writes no history";
    ASSERT_EQ(transactions().size(), 1u);
    // The posting keeps the id of a plan that no longer exists, so code that follows recurringId
    // must be ready to find nothing.
    EXPECT_EQ(transactions()[0].recurringId, plan.id);
    EXPECT_EQ(card("Visa").monthlySpent.cents(), 5000);
    // Removing an unknown id is no failure, so a repeated removal does no harm to the caller.
    EXPECT_EQ(outcome(op([&] { return c().removeRecurringChargeUseCaseProvider().call("unknown"); })), "success");
}

}  // namespace
}  // namespace lumarest::testing
