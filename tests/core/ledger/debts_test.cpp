// Debts: recording, paying, collecting, switching status and correcting.

#include "domain/usecases/debts/add_debt_use_case.h"
#include "domain/usecases/debts/debt_settlement_use_cases.h"
#include "domain/usecases/debts/toggle_debt_status_use_case.h"
#include "domain/usecases/debts/update_debt_use_case.h"
#include "ledger_test_support.h"

namespace lumarest::testing {
namespace {

// Runs the debt use cases against the test's ledger and reads the result back from debts, account
// balances and transactions. Calls that can be refused go through op, and outcome turns their
// Result into "success" or the failure's text; seeding goes straight to the repository through
// job. The use cases that create a row draw its id from newId, and idsDrawn counts those draws, so
// a test can work out the latest id or prove that a refused call drew none.
class DebtsTest : public LedgerTest {
protected:
    Result<> addDebt(AddDebtUseCase::Input input) {
        return op([&] { return c().addDebtUseCaseProvider().call(input, newId); });
    }
    // A pending debt of `cents` to Ana, stored as id "d-1".
    Debt seedDebt(std::int64_t cents, DebtStatus status = DebtStatus::pending) {
        // The type is contra even for the tests that collect, so they also show that collecting is
        // not limited to favor debts.
        Debt d{"d-1", "Cena", "Ana", "", Money(cents), DebtType::contra, status, "#22c55e", fixedNow(), fixedNow()};
        job([&] { c().debtRepositoryProvider().add(d); });
        return d;
    }
    Result<> pay(std::int64_t cents, const std::string& debtId = "d-1", const std::string& account = "A") {
        return op([&] { return c().payDebtUseCaseProvider().call(debtId, account, Money(cents), newId); });
    }
    Result<> collect(std::int64_t cents, const std::string& debtId = "d-1", const std::string& account = "A") {
        // The account argument may be a name or an id: the collecting test passes "a-1" for the
        // account named "A".
        return op([&] { return c().collectDebtUseCaseProvider().call(debtId, account, Money(cents), newId); });
    }
};

TEST_F(DebtsTest, NewDebtIsPendingAndGreen) {
    ASSERT_EQ(outcome(addDebt({.name = "Cena", .debtorName = "Ana", .description = "Viernes",
                               .amount = Money(10000), .debtType = DebtType::favor})),
              "success");
    // Stamps read back are compared with fixedNowAsStored(), while seeded rows are built with
    // fixedNow().
    EXPECT_EQ(*debt("id-1"), (Debt{"id-1", "Cena", "Ana", "Viernes", Money(10000), DebtType::favor,
                                   DebtStatus::pending, "#22c55e", fixedNowAsStored(), fixedNowAsStored()}));
}

TEST_F(DebtsTest, AddChecksNameThenCounterpartThenAmount) {
    // The order of checks shows because earlier cases break several fields at once: the first
    // breaks all three and only the name is reported, the third has a blank counterpart and a zero
    // amount and reports the counterpart. The second name consists of a no-break space and an
    // ideographic space, so blankness covers more than ASCII whitespace.
    const struct {
        AddDebtUseCase::Input input;
        DomainFailure failure;
    } cases[] = {
        {{.name = "  ", .debtorName = "", .amount = Money(0)}, DomainFailure::requiredField("name")},
        {{.name = "\u00A0\u3000", .debtorName = "Ana", .amount = Money(100)}, DomainFailure::requiredField("name")},
        {{.name = "Cena", .debtorName = "\t", .amount = Money(0)}, DomainFailure::requiredField("debtorName")},
        {{.name = "Cena", .debtorName = "Ana", .amount = Money(0)}, DomainFailure::invalidAmount()},
        {{.name = "Cena", .debtorName = "Ana", .amount = Money(-1)}, DomainFailure::invalidAmount()},
    };
    for (const auto& k : cases) EXPECT_EQ(outcome(addDebt(k.input)), k.failure.toString());
    // Validation comes before the id is drawn, so five refusals leave the counter at zero.
    EXPECT_EQ(idsDrawn, 0);
    EXPECT_TRUE(job([&] { return c().debtRepositoryProvider().getAll(); }).empty());
}

TEST_F(DebtsTest, PayingMovesTheDebtTheAccountAndRecordsAnExpense) {
    const struct {
        std::int64_t debt, account, paid, debtAfter, accountAfter;
        DebtStatus status;
    } cases[] = {
        {10000, 5000, 3000, 7000, 2000, DebtStatus::pending},
        {10000, 20000, 12000, 0, 8000, DebtStatus::paid},  // overpaying stops the debt at zero
        {10000, 10000, 10000, 0, 0, DebtStatus::paid},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.paid);
        // Transactions are cleared so that the count below is this case's alone. The debt and the
        // account are written again under the same ids, which gives every case its own starting
        // figures.
        clearTransactions();
        seedDebt(k.debt);
        seedAccount("A", k.account);
        ASSERT_EQ(outcome(pay(k.paid)), "success");
        EXPECT_EQ(debt("d-1")->amount.cents(), k.debtAfter);
        EXPECT_EQ(debt("d-1")->status, k.status);
        EXPECT_EQ(debt("d-1")->updatedAt, fixedNowAsStored()) << "paying keeps updatedAt";
        // The account is charged the full payment even when the debt needs less: paying 12000 on a
        // debt of 10000 takes 20000 down to 8000.
        EXPECT_EQ(balance("A"), k.accountAfter);
        const auto recorded = transactions();
        ASSERT_EQ(recorded.size(), 1u);
        // The expense carries the amount paid, not the part that lowered the debt. Its id is built
        // from idsDrawn because the counter keeps running from one case to the next.
        EXPECT_EQ(recorded[0], (Transaction{"id-" + std::to_string(idsDrawn), TxType::expense, Money(k.paid),
                                            "Pago deuda: Cena (Ana)", "debt_payment", kToday, fixedNowAsStored(),
                                            std::nullopt, "A", std::nullopt, "d-1", std::nullopt}));
    }
}

TEST_F(DebtsTest, CollectingRaisesTheAccountEvenBelowZero) {
    seedDebt(10000);
    // The overdrawn start shows that collecting has no balance check: -500 + 10000 gives 9500.
    seedAccount("A", -500, "a-1");
    ASSERT_EQ(outcome(collect(10000, "d-1", "a-1")), "success");
    EXPECT_EQ(debt("d-1")->amount.cents(), 0);
    EXPECT_EQ(debt("d-1")->status, DebtStatus::paid);
    EXPECT_EQ(balance("A"), 9500);
    const auto recorded = transactions();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].type, TxType::income);
    EXPECT_EQ(recorded[0].category, "loan_repayment");
    EXPECT_EQ(recorded[0].description, "Cobro deuda: Cena (Ana)");
    EXPECT_EQ(recorded[0].account, "A") << "the account's name, though its id was passed";
}

TEST_F(DebtsTest, RefusedSettlementsChangeNothing) {
    seedDebt(10000);
    seedAccount("A", 5000);
    const auto before = ledgerState();
    // The balance of 5000 cannot cover 6000. The failure names the account's id, "acc-A", although
    // the call passed its name.
    EXPECT_EQ(outcome(pay(6000)), DomainFailure::insufficientBalance("acc-A").toString());
    EXPECT_EQ(outcome(pay(0)), DomainFailure::invalidAmount().toString());
    EXPECT_EQ(outcome(collect(-1)), DomainFailure::invalidAmount().toString());
    // The debt is looked for before the account.
    EXPECT_EQ(outcome(pay(100, "nope", "Nadie")), DomainFailure::notFound("Debt", "nope").toString());
    EXPECT_EQ(outcome(collect(100, "nope", "Nadie")), DomainFailure::notFound("Debt", "nope").toString());
    EXPECT_EQ(outcome(pay(100, "d-1", "Nadie")), DomainFailure::notFound("Account", "Nadie").toString());
    EXPECT_EQ(outcome(collect(100, "d-1", "Nadie")), DomainFailure::notFound("Account", "Nadie").toString());
    // One snapshot covers all the refusals above, so a partial write by any of them, such as a
    // lowered debt beside an untouched account, would show here.
    EXPECT_EQ(ledgerState(), before);
    EXPECT_EQ(idsDrawn, 0);
}

TEST_F(DebtsTest, ToggleSwitchesStatusAndStampsTheChange) {
    seedDebt(0, DebtStatus::paid);
    // The clock moves a day past the seeded stamp; without that, a toggle that left updatedAt
    // alone would pass too.
    clock->set(fixedNow() + std::chrono::hours(24), kToday);
    const auto toggle = [&](const std::string& id) {
        return op([&] { return c().toggleDebtStatusUseCaseProvider().call(id); });
    };
    ASSERT_EQ(outcome(toggle("d-1")), "success");
    EXPECT_EQ(debt("d-1")->status, DebtStatus::pending);
    // Toggling changes the status alone: a paid debt goes back to pending with its amount still
    // zero, not with an earlier figure.
    EXPECT_EQ(debt("d-1")->amount.cents(), 0);
    EXPECT_EQ(debt("d-1")->updatedAt, fixedNowAsStored() + std::chrono::hours(24));
    ASSERT_EQ(outcome(toggle("d-1")), "success");
    EXPECT_EQ(debt("d-1")->status, DebtStatus::paid);
    EXPECT_EQ(outcome(toggle("nope")), DomainFailure::notFound("Debt", "nope").toString());
}

TEST_F(DebtsTest, UpdateAcceptsZeroButNotANegativeAmount) {
    const auto stored = seedDebt(10000);
    const auto update = [&](std::int64_t cents) {
        return op([&] {
            // Both updates start from the debt as first seeded, with 10000 cents. After the
            // refused one the stored amount must therefore still be the 0 of the first update,
            // neither 10000 nor -100.
            return c().updateDebtUseCaseProvider().call(copyWith(stored, [&](Debt& d) { d.amount = Money(cents); }));
        });
    };
    ASSERT_EQ(outcome(update(0)), "success");
    EXPECT_EQ(debt("d-1")->amount.cents(), 0);
    EXPECT_EQ(outcome(update(-100)), DomainFailure::invalidAmount().toString());
    EXPECT_EQ(debt("d-1")->amount.cents(), 0);
}

}  // namespace
}  // namespace lumarest::testing
