// Deleting transactions: what each kind gives back, on a real file.

#include "data/database/database_error.h"
#include "domain/usecases/debts/debt_settlement_use_cases.h"
#include "domain/usecases/recurring/apply_recurring_charge_use_case.h"
#include "domain/usecases/transactions/add_transaction_use_case.h"
#include "domain/usecases/transactions/delete_transaction_use_case.h"
#include "ledger_test_support.h"

namespace lumarest::testing {
namespace {

// Checks that deleting a transaction undoes what its kind did to accounts, cards, plans, debts and
// a transfer's other half. Two ways of setting up differ in effect: record, apply and
// buyInInstallments go through use cases and move balances, while store writes only the row, for
// data that no balance reflects. The deletion then runs through remove, and the test reads the
// partners back. Ids are computed from idsDrawn, so they have to be taken before another call
// draws more.
class DeleteTransactionTest : public LedgerTest {
protected:
    Result<> remove(const std::string& id) {
        return op([&] { return c().deleteTransactionUseCaseProvider().call(id); });
    }
    // Records through the real use case and returns the new transaction's id.
    std::string record(AddTransactionUseCase::Input input) {
        // Overwrites whatever date the caller gave, so a row that needs another date has to go in
        // through store.
        input.date = kToday;
        const auto result = op([&] { return c().addTransactionUseCaseProvider().call(input, newId); });
        EXPECT_TRUE(result.isSuccess()) << outcome(result);
        // This is the last id drawn. A transfer draws three, its two halves last, so for a
        // transfer this names the incoming half.
        return "id-" + std::to_string(idsDrawn);
    }
    std::string store(Transaction t) {
        // Goes past the use case: the row appears but no balance, card figure, debt or plan moves.
        job([&] { c().transactionRepositoryProvider().add(t); });
        return t.id;
    }
    void apply(const std::string& planId) {
        const auto result = op([&] { return c().applyRecurringChargeUseCaseProvider().call(planId, newId, kToday); });
        // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper;
        // the calling test goes on. The helpers that return an id use EXPECT_TRUE for that reason.
        ASSERT_TRUE(result.isSuccess()) << outcome(result);
    }
    // An instalment plan of `count` bought on Visa through the add-transaction form's operation.
    std::string buyInInstallments(int count) {
        const auto result = op([&] {
            // The total is 3000 times the count, so an instalment is always 3000 cents. The call
            // also posts the first instalment at once, so a plan of 3 starts with 2 remaining.
            return c().addTransactionUseCaseProvider().callInstallments(
                {.card = "Visa", .totalAmount = Money(3000 * count), .installments = count, .description = "Sofá",
                 .date = kToday},
                newId);
        });
        EXPECT_TRUE(result.isSuccess()) << outcome(result);
        // The plan's id is drawn before its first posting's, which makes it the last but one.
        return "id-" + std::to_string(idsDrawn - 1);
    }
    std::vector<Transaction> postingsOf(const std::string& planId) {
        // Keeps the order transactions() gives; a test that needs the instalments in sequence
        // sorts them itself.
        std::vector<Transaction> out;
        for (const auto& t : transactions())
            if (t.recurringId == planId) out.push_back(t);
        return out;
    }
};

TEST_F(DeleteTransactionTest, ExpenseAndIncomeGiveTheAccountBackWhatTheyMoved) {
    seedAccount("A", 10000);
    const auto expense = record({.type = TxType::expense, .amount = Money(4000), .account = "A"});
    const auto income = record({.type = TxType::income, .amount = Money(4000), .account = "A"});
    // The two cancel out: 10000 - 4000 + 4000.
    ASSERT_EQ(balance("A"), 10000);
    ASSERT_EQ(outcome(remove(expense)), "success");
    EXPECT_EQ(balance("A"), 14000);
    // Lowers the balance behind the ledger's back, so that taking the income away gives 1000 -
    // 4000 = -3000.
    job([&] { c().accountRepositoryProvider().add(copyWith(account("A"), [](Account& a) { a.balance = Money(1000); })); });
    ASSERT_EQ(outcome(remove(income)), "success");
    EXPECT_EQ(balance("A"), -3000) << "an income's deletion may take the balance below zero";
    EXPECT_TRUE(transactions().empty());
}

TEST_F(DeleteTransactionTest, CardChargeLowersSpendingButNotBelowZero) {
    seedCard("Visa");
    const auto charge = record({.type = TxType::creditCharge, .amount = Money(8000), .card = "Visa"});
    // The cycle was recomputed in between.
    job([&] { c().cardRepositoryProvider().update(copyWith(card("Visa"), [](Card& k) { k.monthlySpent = Money(5000); })); });
    // Spending is 5000 by now and the charge was 8000, so the subtraction would give -3000 and is
    // held at zero.
    ASSERT_EQ(outcome(remove(charge)), "success");
    EXPECT_EQ(card("Visa").monthlySpent.cents(), 0);
}

TEST_F(DeleteTransactionTest, CardPaymentGivesTheAccountAndTheStatementBack) {
    seedAccount("A", 50000);
    seedCard("Visa", 0, 20000);
    const auto partial = record({.type = TxType::creditPayment, .amount = Money(5000), .account = "A", .card = "Visa"});
    ASSERT_EQ(card("Visa").nextPayment.cents(), 15000);
    ASSERT_EQ(outcome(remove(partial)), "success");
    EXPECT_EQ(balance("A"), 50000);
    EXPECT_EQ(card("Visa").nextPayment.cents(), 20000) << "exactly restored when the payment was not floored";

    // A card the cycle refresh has never computed has no statement to hold the
    // figure to: paying 300.00 of 200.00 floors it at zero and comes back whole.
    const auto over = record({.type = TxType::creditPayment, .amount = Money(30000), .account = "A", .card = "Visa"});
    ASSERT_EQ(card("Visa").nextPayment.cents(), 0);
    ASSERT_EQ(outcome(remove(over)), "success");
    EXPECT_EQ(balance("A"), 50000);
    // The whole 30000 is added to zero, so the figure ends above the 20000 it had before the
    // payment.
    EXPECT_EQ(card("Visa").nextPayment.cents(), 30000);
}

// After a refresh (cut-off 2025-02-15) the card's statement is its charges of
// 2025-01-16 to 2025-02-15: 300.00. Deleting a payment never lifts it above that.
TEST_F(DeleteTransactionTest, CardPaymentGivesBackOnlyWhatItTookOffTheRefreshedStatement) {
    seedAccount("A", 100000);
    job([&] {
        // Writes the seeded card again with lastReset set. That date is what gives the card a
        // computed statement, and with it a ceiling for nextPayment.
        c().cardRepositoryProvider().add(copyWith(seedCard("Visa", 0, 30000), [](Card& card) {
            card.lastReset = DateOnly(2025, 2, 15);
        }));
    });
    Transaction charge{.id = "charge", .type = TxType::creditCharge, .amount = Money(30000), .description = "Compra",
                       .category = "food", .date = {2025, 2, 1}, .createdAt = fixedNow(), .card = "Visa"};
    // The row alone is stored, so nextPayment stays at the seeded 30000. The charge must exist all
    // the same, because the ceiling is the sum of the charges in the statement's period.
    store(charge);

    // Paid before the cut-off, so left out of the statement the refresh computed.
    Transaction earlier{.id = "earlier", .type = TxType::creditPayment, .amount = Money(15000), .description = "Pago",
                        .category = "food", .date = {2025, 2, 10}, .createdAt = fixedNow(), .card = "Visa",
                        .account = "A"};
    store(earlier);
    // Storing the payment had lowered nothing, so adding it back would give 30000 + 15000 = 45000;
    // the ceiling brings that to 30000. The account has no such limit and rises from 100000 to
    // 115000.
    ASSERT_EQ(outcome(remove("earlier")), "success");
    EXPECT_EQ(card("Visa").nextPayment.cents(), 30000) << "not 450.00";
    EXPECT_EQ(balance("A"), 115000) << "the account still gets the payment back";

    const struct { std::int64_t paid; std::int64_t left; } cases[] = {
        {10000, 20000},  // part of the statement: restored exactly
        {30000, 0},      // all of it
        {50000, 0},      // more than it, floored at zero: back to 300.00, not 500.00
    };
    // Nothing is seeded again between cases: each relies on the deletion before it having brought
    // nextPayment back to 30000. The loop variable hides the fixture's c(), so a direct repository
    // call inside this body would not compile.
    for (const auto& c : cases) {
        const auto payment =
            record({.type = TxType::creditPayment, .amount = Money(c.paid), .account = "A", .card = "Visa"});
        ASSERT_EQ(card("Visa").nextPayment.cents(), c.left) << c.paid;
        ASSERT_EQ(outcome(remove(payment)), "success");
        EXPECT_EQ(card("Visa").nextPayment.cents(), 30000) << c.paid;
    }
}

TEST_F(DeleteTransactionTest, EitherLegOfATransferRemovesBothAndMovesBothAccountsBack) {
    for (const int leg : {1, 2}) {  // 1: the outgoing half, 2: the incoming half
        SCOPED_TRACE(leg);
        clearTransactions();
        seedAccount("A", 25000);
        seedAccount("B", 0);
        // A transfer draws three ids, and the halves take the second and third. In the first pass
        // first is 1, so leg 1 is "id-2" and leg 2 is "id-3".
        const int first = idsDrawn + 1;
        record({.type = TxType::transfer, .amount = Money(10000), .fromAccount = "A", .toAccount = "B"});
        ASSERT_EQ(transactions().size(), 2u);
        ASSERT_EQ(outcome(remove("id-" + std::to_string(first + leg))), "success");
        EXPECT_TRUE(transactions().empty());
        EXPECT_EQ(balance("A"), 25000);
        EXPECT_EQ(balance("B"), 0);
    }
}

TEST_F(DeleteTransactionTest, TransferWithOneHalfLeftRemovesItAndCorrectsOnlyItsAccount) {
    seedAccount("A", 25000);
    seedAccount("B", 0);
    record({.type = TxType::transfer, .amount = Money(10000), .fromAccount = "A", .toAccount = "B"});
    // Removed through the repository, so account A does not get its 10000 back and stays at 15000.
    // The deletion below must then correct B alone, from 10000 to 0.
    job([&] { c().transactionRepositoryProvider().remove("id-2"); });  // the outgoing half is gone
    ASSERT_EQ(outcome(remove("id-3")), "success");
    EXPECT_TRUE(transactions().empty());
    EXPECT_EQ(balance("A"), 15000);
    EXPECT_EQ(balance("B"), 0);
}

TEST_F(DeleteTransactionTest, TransferWhoseLegsNameOneAccountLeavesItsBalance) {
    seedAccount("A", 1000, "a-1");
    // Restored data: both halves name the same account, by name and by id.
    for (const auto& [id, type, ref] : {std::tuple{"t-out", TxType::expense, "A"}, {"t-in", TxType::income, "a-1"}})
        store(Transaction{id, type, Money(500), "Transferencia: A → A", "transfer", kToday, fixedNow(),
                          std::nullopt, ref, "tr-1", std::nullopt, std::nullopt});
    ASSERT_EQ(outcome(remove("t-in")), "success");
    // +500 and -500 must both land on the same balance. If each half were worked out from the
    // original 1000, the later write would win and leave 500 or 1500.
    EXPECT_EQ(balance("A"), 1000);
    EXPECT_TRUE(transactions().empty());
}

TEST_F(DeleteTransactionTest, TransferCategoryWithoutTransferIdIsAnOrdinaryTransaction) {
    seedAccount("A", 1000);
    store(Transaction{"t-1", TxType::expense, Money(300), "x", "transfer", kToday, fixedNow(), std::nullopt, "A",
                      std::nullopt, std::nullopt, std::nullopt});
    ASSERT_EQ(outcome(remove("t-1")), "success");
    // With no transfer id there is no other half to look for, so the row is undone as a plain
    // expense: 1000 + 300.
    EXPECT_EQ(balance("A"), 1300);
}

TEST_F(DeleteTransactionTest, InstalmentOfAnActivePlanGoesBackToThePlan) {
    seedCard("Visa");
    const auto plan = buyInInstallments(3);
    ASSERT_EQ(charge(plan)->remainingInstallments, 2);
    // The purchase has made just one posting, so index 0 is the first instalment.
    ASSERT_EQ(outcome(remove(postingsOf(plan)[0].id)), "success");
    EXPECT_EQ(charge(plan)->remainingInstallments, 3);
    EXPECT_EQ(card("Visa").monthlySpent.cents(), 0);
    // The next posting's number is one lower than it would have been.
    apply(plan);
    // The number follows from what remains: with 3 of 3 to go the next posting is 1/3 again. The
    // deleted row is gone, so this is the plan's only posting.
    EXPECT_EQ(postingsOf(plan)[0].description, "[Cuota 1/3] Sofá");
}

TEST_F(DeleteTransactionTest, DeletingAnyInstalmentOfAnArchivedPlanBringsItBackWithOneToGo) {
    seedCard("Visa");
    for (const int which : {0, 1, 2}) {  // the plan's first, second or last posting
        SCOPED_TRACE(which);
        clearTransactions();
        const auto plan = buyInInstallments(3);
        // The purchase posted the first instalment; these two calls post the second and third.
        apply(plan);
        apply(plan);
        ASSERT_FALSE(charge(plan)) << "the last instalment archives the plan";
        ASSERT_TRUE(archived(plan));
        auto postings = postingsOf(plan);
        // Sorting by description puts the postings in instalment order, since they differ only in
        // a one-digit number. That makes `which` pick the first, second or last.
        std::sort(postings.begin(), postings.end(),
                  [](const Transaction& a, const Transaction& b) { return a.description < b.description; });
        ASSERT_EQ(postings.size(), 3u);
        ASSERT_EQ(outcome(remove(postings[which].id)), "success");

        EXPECT_FALSE(archived(plan));
        const auto back = charge(plan);
        ASSERT_TRUE(back);
        // One remains whichever posting was deleted, because the count depends on how many are
        // missing and not on which.
        EXPECT_EQ(back->remainingInstallments, 1);
        EXPECT_TRUE(back->automatic);
        EXPECT_EQ(back->totalInstallments, 3);
        EXPECT_EQ(back->monthlyAmount.cents(), 3000);
        EXPECT_EQ(back->card, "Visa");
        EXPECT_EQ(back->createdAt, fixedNowAsStored());
        apply(plan);
        EXPECT_TRUE(archived(plan)) << "its one remaining instalment archives it again";
        EXPECT_EQ(postingsOf(plan).size(), 3u);
        // Drops this pass's archive row, so the next pass starts without it.
        job([&] { c().installmentHistoryRepositoryProvider().remove(plan); });
    }
}

TEST_F(DeleteTransactionTest, ArchivedPlanWithoutCategoryComesBackAsOther) {
    job([&] {
        // The last field, the category, is left empty, and the posting stored below says "sports".
        // The plan still comes back as "other", so the posting's category is not borrowed.
        c().installmentHistoryRepositoryProvider().add(InstallmentHistory{
            "plan-1", "installment", "Bici", Money(2000), Money(6000), 3, kToday, DateOnly(2025, 1, 7), fixedNow(),
            "Visa", std::nullopt});
    });
    store(Transaction{"t-1", TxType::creditCharge, Money(2000), "[Cuota 3/3] Bici", "sports", kToday, fixedNow(),
                      "Visa", std::nullopt, std::nullopt, std::nullopt, "plan-1"});
    ASSERT_EQ(outcome(remove("t-1")), "success");
    EXPECT_EQ(charge("plan-1")->category, "other");
    // The start date comes from the archive row, not from the posting, which is dated kToday.
    EXPECT_EQ(charge("plan-1")->startDate, DateOnly(2025, 1, 7));
}

TEST_F(DeleteTransactionTest, PostingOfAFixedChargeMovesBackButLeavesTheCharge) {
    seedCard("Visa");
    seedAccount("A", 5000);
    // One pass charges the card, the other the account. The first element spells out its type so
    // that the list's element type can be deduced and the second can be plain braces.
    for (const auto& [account, card] : {std::pair<std::optional<std::string>, std::optional<std::string>>{{}, "Visa"},
                                        {"A", {}}}) {
        const auto result = op([&] {
            return c().addTransactionUseCaseProvider().callRecurringCharge(
                {.amount = Money(1500), .account = account, .card = card, .description = "Gym", .date = kToday},
                newId);
        });
        ASSERT_TRUE(result.isSuccess());
        // The charge's id is drawn first and its posting's second, so the posting is the last id
        // and the charge the one before.
        const auto chargeId = "id-" + std::to_string(idsDrawn - 1);
        const auto before = *charge(chargeId);
        ASSERT_EQ(outcome(remove("id-" + std::to_string(idsDrawn))), "success");
        // Compares the whole charge: unlike an instalment plan, a fixed charge has no remaining
        // count to give back.
        EXPECT_EQ(*charge(chargeId), before);
    }
    // The deleted postings leave no trace: 1500 - 1500 on the card and 5000 - 1500 + 1500 on the
    // account.
    EXPECT_EQ(card("Visa").monthlySpent.cents(), 0);
    EXPECT_EQ(balance("A"), 5000);
}

TEST_F(DeleteTransactionTest, DeletingADebtPaymentOrCollectionReopensAndRefillsTheDebt) {
    seedAccount("A", 10000);
    job([&] {
        // One debt of each type, so that paying and collecting are both undone within one test.
        for (const auto& [id, type] : {std::pair{"d-owe", DebtType::contra}, {"d-owed", DebtType::favor}})
            c().debtRepositoryProvider().add(Debt{id, "Préstamo", "Ana", "", Money(3000), type, DebtStatus::pending,
                                                  "#22c55e", fixedNow(), fixedNow()});
    });
    ASSERT_TRUE(op([&] { return c().payDebtUseCaseProvider().call("d-owe", "A", Money(3000), newId); }).isSuccess());
    // Taken before the collection draws the next id.
    const auto payment = "id-" + std::to_string(idsDrawn);
    ASSERT_TRUE(op([&] { return c().collectDebtUseCaseProvider().call("d-owed", "A", Money(3000), newId); }).isSuccess());
    const auto collection = "id-" + std::to_string(idsDrawn);
    ASSERT_EQ(debt("d-owe")->status, DebtStatus::paid);
    ASSERT_EQ(debt("d-owe")->amount.cents(), 0);

    ASSERT_EQ(outcome(remove(payment)), "success");
    EXPECT_EQ(debt("d-owe")->status, DebtStatus::pending);
    EXPECT_EQ(debt("d-owe")->amount.cents(), 3000);
    EXPECT_EQ(debt("d-owe")->updatedAt, fixedNowAsStored());
    // Paying and collecting 3000 each had left the account at 10000. Undoing the payment lifts it
    // to 13000, and undoing the collection below takes it back to 10000.
    EXPECT_EQ(balance("A"), 13000);

    ASSERT_EQ(outcome(remove(collection)), "success");
    EXPECT_EQ(debt("d-owed")->status, DebtStatus::pending);
    EXPECT_EQ(debt("d-owed")->amount.cents(), 3000);
    EXPECT_EQ(balance("A"), 10000);
}

TEST_F(DeleteTransactionTest, MissingPartnersAreSkipped) {
    // The card, account, debt and plan named here do not exist, and a row may outlive them.
    // Deletion passes over each missing partner and still removes the row.
    store(Transaction{"t-1", TxType::creditCharge, Money(100), "x", "food", kToday, fixedNow(), "Gone", "Gone too",
                      std::nullopt, "no-debt", "no-plan"});
    store(Transaction{"t-2", TxType::expense, Money(100), "x", "debt_payment", kToday, fixedNow(), std::nullopt,
                      "Gone", std::nullopt, "no-debt", std::nullopt});
    EXPECT_EQ(outcome(remove("t-1")), "success");
    EXPECT_EQ(outcome(remove("t-2")), "success");
    EXPECT_TRUE(transactions().empty());
}

TEST_F(DeleteTransactionTest, UnknownIdIsNotFoundAndChangesNothing) {
    seedAccount("A", 100);
    const auto before = ledgerState();
    const auto result = remove("nope");
    ASSERT_FALSE(result.isSuccess());
    // The message is compared in full, with the entity name and the id, because it is text the
    // caller can show.
    EXPECT_EQ(result.failure().message(), "Transaction no encontrado: nope");
    EXPECT_EQ(ledgerState(), before);
}

TEST_F(DeleteTransactionTest, AmbiguousAccountRaisesBeforeAnythingIsRemoved) {
    seedAccount("A", 1000, "a-1");
    const auto expense = record({.type = TxType::expense, .amount = Money(100), .account = "A"});
    // The name "A" was unique when the expense was recorded; this second account makes the stored
    // reference match two.
    seedAccount("A", 1000, "a-2");
    const auto before = ledgerState();
    // Ambiguity arrives as an exception, not as a failed Result, so outcome() cannot be used here.
    EXPECT_THROW(remove(expense), AmbiguousReferenceError);
    // Reopening makes the comparison read the ledger afresh after the exception, so it shows what
    // was really kept.
    reopen();
    EXPECT_EQ(ledgerState(), before);
    EXPECT_TRUE(transaction(expense));
}

}  // namespace
}  // namespace lumarest::testing
