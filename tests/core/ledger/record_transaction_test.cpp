// Recording transactions, instalment purchases and fixed charges.

#include "data/database/database_error.h"
#include "domain/usecases/transactions/add_transaction_use_case.h"
#include "ledger_test_support.h"

namespace lumarest::testing {
namespace {

// Runs the three entry points of AddTransactionUseCase as ledger operations and reads back what
// they did to transactions, balances, cards and charges. Ids are drawn from newId in a fixed
// order, so "id-1" and its successors tell which record was created first, and idsDrawn shows
// whether a refused attempt drew one. Refusals are compared as text through outcome, and
// ledgerState() taken before and after shows that they wrote nothing. An ambiguous reference is
// the exception: it is thrown and not returned as a failure.
class RecordTransactionTest : public LedgerTest {
protected:
    AddTransactionUseCase& useCase() { return c().addTransactionUseCaseProvider(); }

    Result<> record(AddTransactionUseCase::Input input) {
        // A default-constructed date counts as not given, so tests that do not care about the date
        // are recorded under kToday.
        if (input.date == DateOnly()) input.date = kToday;
        return op([&] { return useCase().call(input, newId); });
    }
};

TEST_F(RecordTransactionTest, ExpenseMayTakeTheWholeBalanceButNotOneCentMore) {
    seedAccount("Ahorros", 5000);
    EXPECT_EQ(outcome(record({.type = TxType::expense, .amount = Money(5000), .description = "Súper",
                              .category = "food", .account = "Ahorros"})),
              "success");
    EXPECT_EQ(balance("Ahorros"), 0);

    const auto before = ledgerState();
    const int idsBefore = idsDrawn;
    // One cent against a balance of 0 is refused. The failure carries the account's id,
    // acc-Ahorros, although the caller passed its name.
    EXPECT_EQ(outcome(record({.type = TxType::expense, .amount = Money(1), .account = "Ahorros"})),
              DomainFailure::insufficientBalance("acc-Ahorros").toString());
    EXPECT_EQ(ledgerState(), before);
    EXPECT_EQ(idsDrawn, idsBefore) << "no id is drawn for a refused operation";
}

TEST_F(RecordTransactionTest, EachTypeMovesItsAccountAndCard) {
    // One row is one operation from the same opening figures, with the expected figures in cents.
    // A payment of 30000 takes the account from 50000 to 20000, while the 20000 owed drops to 0
    // and not to -10000. A charge of 12000 raises the card's spending from 1000 to 13000 and
    // leaves the account alone, even when one is named.
    struct Case {
        const char* name;
        TxType type;
        // Either reference may be absent or name nothing that exists. Such rows are still recorded
        // with success; they just move no balance or card.
        std::optional<std::string> account, card;
        std::int64_t amount, balanceAfter, spentAfter, nextPaymentAfter;
    };
    // The account starts at 500.00; the card has spent 10.00 and owes 200.00.
    const Case cases[] = {
        {"income", TxType::income, "Ahorros", {}, 5000, 55000, 1000, 20000},
        {"expense", TxType::expense, "Ahorros", {}, 5000, 45000, 1000, 20000},
        {"charge with an account too", TxType::creditCharge, "Ahorros", "Visa", 12000, 50000, 13000, 20000},
        {"payment above the statement", TxType::creditPayment, "Ahorros", "Visa", 30000, 20000, 1000, 0},
        {"payment below the statement", TxType::creditPayment, "Ahorros", "Visa", 5000, 45000, 1000, 15000},
        {"payment with no account", TxType::creditPayment, {}, "Visa", 5000, 50000, 1000, 15000},
        {"expense on a card only", TxType::expense, {}, "Visa", 5000, 50000, 1000, 20000},
        {"income to an unknown account", TxType::income, "Nadie", {}, 5000, 50000, 1000, 20000},
        {"charge to an unknown card", TxType::creditCharge, {}, "Amex", 5000, 50000, 1000, 20000},
        {"nothing named", TxType::expense, {}, {}, 5000, 50000, 1000, 20000},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Clearing the transactions and seeding both records again puts each row back at the
        // opening figures, so no row depends on the ones before it and exactly one transaction is
        // found afterwards.
        clearTransactions();
        seedAccount("Ahorros", 50000);
        seedCard("Visa", 1000, 20000);
        ASSERT_EQ(outcome(record({.type = k.type, .amount = Money(k.amount), .description = "x",
                                  .category = "food", .account = k.account, .card = k.card})),
                  "success");
        EXPECT_EQ(balance("Ahorros"), k.balanceAfter);
        EXPECT_EQ(card("Visa").monthlySpent.cents(), k.spentAfter);
        EXPECT_EQ(card("Visa").nextPayment.cents(), k.nextPaymentAfter);
        const auto stored = transactions();
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].type, k.type);
        EXPECT_EQ(stored[0].amount.cents(), k.amount);
        EXPECT_EQ(stored[0].account, k.account) << "references are stored as passed";
        EXPECT_EQ(stored[0].card, k.card);
        EXPECT_EQ(stored[0].createdAt, fixedNowAsStored());
    }
}

TEST_F(RecordTransactionTest, AccountsMayBeNamedByIdAndTheTextIsStoredAsPassed) {
    seedAccount("Ahorros", 1000, "a-1");
    // The id finds the account, 1000 + 500 = 1500, and the stored text stays "a-1". Transfer legs
    // differ: they are stored under the account's name.
    ASSERT_EQ(outcome(record({.type = TxType::income, .amount = Money(500), .account = "a-1"})), "success");
    EXPECT_EQ(balance("a-1"), 1500);
    EXPECT_EQ(transactions()[0].account, "a-1");
}

TEST_F(RecordTransactionTest, TransferStoresTwoLinkedLegsNamedByAccountName) {
    // The source has an id of its own choosing and is passed by it below, while the target is
    // passed by name, so one transfer covers both ways of naming an account.
    seedAccount("A", 25000, "a-1");
    seedAccount("B", 1000);
    ASSERT_EQ(outcome(record({.type = TxType::transfer, .amount = Money(10000), .description = "ignored",
                              .category = "food", .fromAccount = "a-1", .toAccount = "B"})),
              "success");
    // The same 10000 leaves one account and enters the other: 25000 becomes 15000 and 1000 becomes
    // 11000.
    EXPECT_EQ(balance("A"), 15000);
    EXPECT_EQ(balance("B"), 11000);
    const auto out = transaction("id-2"), in = transaction("id-3");
    ASSERT_TRUE(out && in) << "ids are drawn as transfer id, outgoing, incoming";
    EXPECT_EQ(out->type, TxType::expense);
    EXPECT_EQ(in->type, TxType::income);
    // Both legs share the transfer's id, which is what links them. The description and category
    // passed by the caller are replaced by the transfer's own, and the text uses names although
    // the source came in as an id.
    for (const auto& leg : {*out, *in}) {
        EXPECT_EQ(leg.transferId, "id-1");
        EXPECT_EQ(leg.category, "transfer");
        EXPECT_EQ(leg.description, "Transferencia: A → B");
        EXPECT_EQ(leg.amount.cents(), 10000);
        EXPECT_FALSE(leg.card);
    }
    EXPECT_EQ(out->account, "A") << "the name, even when the caller passed the id";
    EXPECT_EQ(in->account, "B");
}

TEST_F(RecordTransactionTest, RefusedTransfersWriteNothing) {
    seedAccount("A", 5000, "a-1");
    seedAccount("B", 0);
    struct Case {
        // An empty value means the caller left that side out, which is refused just like an
        // unknown account but with a fixed text in place of the reference.
        std::optional<std::string> from, to;
        std::int64_t amount;
        DomainFailure failure;
    };
    // Most rows break one rule only, so the expected failure shows which check answered. The 5001
    // row is one cent above the balance of 5000, and its failure names the account by id. An
    // unknown target is refused as well, unlike the unknown account of a plain income.
    const Case cases[] = {
        {"A", "A", 100, DomainFailure::sameAccountTransfer()},
        {{}, "B", 100, DomainFailure::notFound("Account", "from/to requerido")},
        {"A", {}, 100, DomainFailure::notFound("Account", "from/to requerido")},
        {"Nadie", "B", 100, DomainFailure::notFound("Account", "Nadie")},
        {"A", "B", 5001, DomainFailure::insufficientBalance("a-1")},
        {"A", "Nadie", 100, DomainFailure::notFound("Account", "Nadie")},
        // Its name and its id are different texts for one account.
        {"A", "a-1", 100, DomainFailure::sameAccountTransfer()},
        {"A", "B", 0, DomainFailure::invalidAmount()},
    };
    const auto before = ledgerState();
    for (const auto& k : cases) {
        EXPECT_EQ(outcome(record({.type = TxType::transfer, .amount = Money(k.amount), .fromAccount = k.from,
                                  .toAccount = k.to})),
                  k.failure.toString());
    }
    // One comparison after the loop is enough, because a write by any of the rows would still show
    // here.
    EXPECT_EQ(ledgerState(), before);
    // Seeding draws no ids, so the count stays at 0 unless a refused transfer drew one.
    EXPECT_EQ(idsDrawn, 0);
    // Fixes the wording shown to the user, which is built from the entity's name and the
    // reference.
    EXPECT_EQ(DomainFailure::notFound("Account", "from/to requerido").message(),
              "Account no encontrado: from/to requerido");
}

TEST_F(RecordTransactionTest, AmountsThatAreNotPositiveAreRefusedFirst) {
    seedAccount("A", 5000);
    // Transfers are left out here because the refused transfers above already include an amount of
    // 0.
    for (const auto type : {TxType::expense, TxType::income, TxType::creditCharge, TxType::creditPayment}) {
        for (const std::int64_t cents : {0, -500}) {
            // No account "Nadie" exists, yet the answer is about the amount, for 0 as well as for
            // a negative value.
            EXPECT_EQ(outcome(record({.type = type, .amount = Money(cents), .account = "Nadie"})),
                      DomainFailure::invalidAmount().toString());
        }
    }
    EXPECT_TRUE(transactions().empty());
}

TEST_F(RecordTransactionTest, InstallmentPurchaseStoresThePlanAndPostsTheFirstInstalment) {
    seedCard("Visa", 1000);
    ASSERT_EQ(outcome(op([&] {
                  return useCase().callInstallments({.card = "Visa", .totalAmount = Money(10000), .installments = 3,
                                                     .description = "TV", .category = "shopping",
                                                     .date = DateOnly(2025, 2, 10)},
                                                    newId);
              })),
              "success");
    const auto plan = charge("id-1");
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->type, RecurringType::installment);
    // 10000 / 3 is 3333.33 and is rounded to 3333. Three instalments make 9999, so the plan keeps
    // the total as it was passed instead of working it out from the monthly amount.
    EXPECT_EQ(plan->monthlyAmount.cents(), 3333);
    EXPECT_EQ(plan->totalAmount, Money(10000));
    EXPECT_EQ(plan->totalInstallments, 3);
    // The first instalment is posted in the same operation, so a new plan of 3 has only 2 left.
    EXPECT_EQ(plan->remainingInstallments, 2);
    EXPECT_TRUE(plan->automatic);
    EXPECT_EQ(plan->description, "TV");
    EXPECT_EQ(plan->startDate, DateOnly(2025, 2, 10));
    EXPECT_FALSE(plan->account);
    // The plan draws its id before the posting does, and the posting points back to it through
    // recurringId.
    const auto first = transaction("id-2");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type, TxType::creditCharge);
    EXPECT_EQ(first->amount.cents(), 3333);
    EXPECT_EQ(first->description, "[Cuota 1/3] TV");
    EXPECT_EQ(first->recurringId, "id-1");
    EXPECT_EQ(first->card, "Visa");
    // Only the instalment counts as spent on the card, not the whole purchase of 10000.
    EXPECT_EQ(card("Visa").monthlySpent.cents(), 1000 + 3333);
}

TEST_F(RecordTransactionTest, InstalmentAmountsRoundHalvesAwayFromZeroAndBadCountsAreRefused) {
    seedCard("Visa");
    const auto purchase = [&](std::int64_t total, int count) {
        return op([&] {
            return useCase().callInstallments(
                {.card = "Visa", .totalAmount = Money(total), .installments = count, .date = kToday}, newId);
        });
    };
    ASSERT_EQ(outcome(purchase(10001, 2)), "success");
    // 10001 / 2 is 5000.5, and the half goes up to 5001.
    EXPECT_EQ(charge("id-1")->monthlyAmount.cents(), 5001);

    const auto before = ledgerState();
    // A purchase needs at least two instalments: 2 was accepted above, while 1 and 0 are refused.
    EXPECT_EQ(outcome(purchase(10000, 1)), DomainFailure::invalidInstallments().toString());
    EXPECT_EQ(outcome(purchase(10000, 0)), DomainFailure::invalidInstallments().toString());
    EXPECT_EQ(outcome(purchase(0, 1)), DomainFailure::invalidAmount().toString()) << "the amount is checked first";
    // 1.00 in 201 instalments would post charges of 0.00: the amount is what is too small.
    EXPECT_EQ(outcome(purchase(100, 201)), DomainFailure::invalidAmount().toString());
    EXPECT_EQ(ledgerState(), before);
    // 100 / 200 is exactly half a cent and becomes 1, while 100 / 201 is just under half and would
    // become 0. This purchase does write, so it has to come after the state comparison.
    EXPECT_EQ(outcome(purchase(100, 200)), "success") << "0.005 rounds up to a cent";
}

TEST_F(RecordTransactionTest, FixedChargePostsItsFirstMonth) {
    seedCard("Visa");
    seedAccount("Ahorros", 2000);
    // Account and card are both optional so that the same helper can pass one, neither or both of
    // them.
    const auto fixed = [&](std::optional<std::string> account, std::optional<std::string> card, std::int64_t cents) {
        return op([&] {
            return useCase().callRecurringCharge({.amount = Money(cents), .automatic = false, .account = account,
                                                  .card = card, .description = "Netflix", .category = "entertainment",
                                                  .date = DateOnly(2025, 3, 1)},
                                                 newId);
        });
    };
    ASSERT_EQ(outcome(fixed({}, "Visa", 1500)), "success");
    const auto onCard = charge("id-1");
    ASSERT_TRUE(onCard);
    EXPECT_EQ(onCard->type, RecurringType::fixed);
    EXPECT_FALSE(onCard->automatic);
    EXPECT_EQ(onCard->startDate, DateOnly(2025, 3, 1));
    EXPECT_FALSE(onCard->totalInstallments);
    // The kind of posting follows from where the charge is paid: a card gives a creditCharge, an
    // account gives an expense.
    EXPECT_EQ(transaction("id-2")->type, TxType::creditCharge);
    EXPECT_EQ(transaction("id-2")->description, "[Fijo] Netflix");
    EXPECT_EQ(transaction("id-2")->recurringId, "id-1");
    EXPECT_EQ(card("Visa").monthlySpent.cents(), 1500);

    ASSERT_EQ(outcome(fixed("Ahorros", {}, 1500)), "success");
    // The first charge and its posting took id-1 and id-2, so the second charge is id-3 and its
    // posting id-4.
    EXPECT_EQ(transaction("id-4")->type, TxType::expense);
    // 2000 - 1500 leaves 500, and the attempt with 501 below relies on that remainder to be one
    // cent too much.
    EXPECT_EQ(balance("Ahorros"), 500);

    const auto before = ledgerState();
    EXPECT_EQ(outcome(fixed({}, {}, 1500)), DomainFailure::cardOrAccountRequired().toString());
    EXPECT_EQ(outcome(fixed("Ahorros", "Visa", 1500)), DomainFailure::cardAndAccountBothProvided().toString());
    EXPECT_EQ(outcome(fixed("Ahorros", {}, 501)), DomainFailure::insufficientBalance("acc-Ahorros").toString());
    // A fixed charge insists on an existing account, where a plain income to an unknown one is
    // accepted. With an amount of 0 the same account gives invalidAmount, so the amount is checked
    // before the account.
    EXPECT_EQ(outcome(fixed("Nadie", {}, 100)), DomainFailure::notFound("Account", "Nadie").toString());
    EXPECT_EQ(outcome(fixed("Nadie", {}, 0)), DomainFailure::invalidAmount().toString());
    EXPECT_EQ(ledgerState(), before);
}

// Two accounts with one name: the reference cannot be resolved. The error is
// raised before anything is written, and the file shows nothing of the attempt.
TEST_F(RecordTransactionTest, AmbiguousReferenceLeavesTheFileUntouched) {
    seedAccount("Ahorros", 1000, "a-1");
    seedAccount("Ahorros", 2000, "a-2");
    seedAccount("Otra", 5000);
    seedCard("Visa");
    // The second card goes in through the repository as a copy with another id, which gives two
    // cards the one name "Visa".
    job([&] { c().cardRepositoryProvider().add(copyWith(card("Visa"), [](Card& k) { k.id = "card-2"; })); });
    const auto before = ledgerState();
    // Each attempt meets the shared name in another role. In the transfer the source "Otra" is
    // clear and has enough money, so only the target can raise the error.
    const AddTransactionUseCase::Input attempts[] = {
        {.type = TxType::income, .amount = Money(100), .account = "Ahorros"},
        {.type = TxType::expense, .amount = Money(100), .account = "Ahorros"},
        {.type = TxType::creditCharge, .amount = Money(100), .card = "Visa"},
        {.type = TxType::transfer, .amount = Money(100), .fromAccount = "Otra", .toAccount = "Ahorros"},
    };
    for (const auto& attempt : attempts) EXPECT_THROW(record(attempt), AmbiguousReferenceError);
    // Purchases in instalments resolve the card by a separate entry point, so the same rule is
    // checked there too.
    EXPECT_THROW(op([&] {
                     return useCase().callInstallments(
                         {.card = "Visa", .totalAmount = Money(300), .installments = 3, .date = kToday}, newId);
                 }),
                 AmbiguousReferenceError);
    reopen();
    EXPECT_EQ(ledgerState(), before);
    // Either account is still reachable by its id.
    ASSERT_EQ(outcome(record({.type = TxType::income, .amount = Money(100), .account = "a-2"})), "success");
    // Only a-2 is credited, 2000 + 100 = 2100; an id stays unique where the name is not.
    EXPECT_EQ(balance("a-2"), 2100);
}

}  // namespace
}  // namespace lumarest::testing
