// The add-transaction form's submission: its own refusals and which
// recording operation it picks.

#include "domain/usecases/transactions/transaction_form.h"
#include "ledger_test_support.h"

namespace lumarest::testing {
namespace {

// Seeds one account and one card, the only names the forms below refer to, and submits forms
// through the add-transaction use case.
class TransactionFormTest : public LedgerTest {
protected:
    void SetUp() override {
        seedAccount("Ahorros", 100000);
        seedCard("Visa");
    }
    Result<> submit(TransactionForm form) {
        // The form comes in by value, so fixing the date here leaves the caller's cases untouched.
        // The same day is what the recorded date and the charge's start date are compared with.
        form.date = DateOnly(2025, 3, 5);
        return op([&] { return submitTransactionForm(c().addTransactionUseCaseProvider(), form, newId); });
    }
    std::vector<RecurringCharge> charges() {
        return job([&] { return c().recurringChargeRepositoryProvider().getAll(); });
    }
};

TEST_F(TransactionFormTest, TypedAmountsAndCountsTheFormRefuses) {
    const auto before = ledgerState();
    // "0" and "-5" are readable numbers, so the form must also demand an amount above zero;
    // "0.001" rounds to zero cents and fails likewise.
    for (const char* amount : {"0", "-5", "abc", "12,50", "", "0.001", "inf"})
        EXPECT_EQ(outcome(submit({.amount = amount, .account = "Ahorros"})), DomainFailure::invalidAmount().toString())
            << amount;
    for (const char* count : {"0", "-3", "x", "2.5"})
        EXPECT_EQ(outcome(submit({.type = TxType::creditCharge, .amount = "10", .card = "Visa", .installments = count})),
                  DomainFailure::invalidInstallments().toString())
            << count;
    // 2 is a valid count on its own; it is refused only together with recurring.
    EXPECT_EQ(outcome(submit({.type = TxType::creditCharge, .amount = "10", .card = "Visa", .installments = "2",
                              .recurring = true})),
              DomainFailure::recurringChargeMustNotHaveInstallments().toString());
    // Comparing the ledger state with the one taken at the start shows that no refusal left a
    // partial write behind.
    EXPECT_EQ(ledgerState(), before);
}

TEST_F(TransactionFormTest, RoutesToTheOperationThatFits) {
    // Which operation ran is read from what it leaves behind. A plan stores a recurring charge and
    // records only one instalment: 90.00 over 3 gives 3000 cents, whereas without a card the same
    // form records 9000 and stores no charge.
    const struct {
        const char* name;
        TransactionForm form;
        std::size_t charges;  // recurring charges stored afterwards
        TxType recordedType;
        std::int64_t recordedCents;
    } cases[] = {
        {"expense of 12.5", {.amount = "12.5", .account = "Ahorros"}, 0, TxType::expense, 1250},
        {"one instalment is a single charge",
         {.type = TxType::creditCharge, .amount = "90", .card = "Visa", .installments = "1"}, 0, TxType::creditCharge,
         9000},
        {"instalments without a card are a single charge",
         {.type = TxType::creditCharge, .amount = "90", .installments = "3"}, 0, TxType::creditCharge, 9000},
        {"instalments with a card are a plan",
         {.type = TxType::creditCharge, .amount = "90", .card = "Visa", .installments = "3"}, 1, TxType::creditCharge,
         3000},
        {"instalments on another type are ignored",
         {.type = TxType::expense, .amount = "90", .account = "Ahorros", .installments = "3"}, 0, TxType::expense, 9000},
        {"recurring expense", {.amount = "15", .account = "Ahorros", .recurring = true, .automatic = false}, 1,
         TxType::expense, 1500},
        {"recurring card charge", {.type = TxType::creditCharge, .amount = "15", .card = "Visa", .recurring = true}, 1,
         TxType::creditCharge, 1500},
        {"recurring income is a plain income", {.type = TxType::income, .amount = "15", .account = "Ahorros",
                                                .recurring = true},
         0, TxType::income, 1500},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        clearTransactions();
        // Charges left by the previous case would spoil the count. charges() returns its own
        // vector, so removing from the repository does not disturb the loop over it.
        job([&] {
            for (const auto& charge : charges()) c().recurringChargeRepositoryProvider().remove(charge.id);
        });
        ASSERT_EQ(outcome(submit(k.form)), "success");
        const auto stored = charges();
        EXPECT_EQ(stored.size(), k.charges);
        const auto recorded = transactions();
        // Each case records one transaction at once, including the recurring ones.
        ASSERT_EQ(recorded.size(), 1u);
        EXPECT_EQ(recorded[0].type, k.recordedType);
        EXPECT_EQ(recorded[0].amount.cents(), k.recordedCents);
        EXPECT_EQ(recorded[0].date, DateOnly(2025, 3, 5));
        // No form sets a category, so this is the form's default.
        EXPECT_EQ(recorded[0].category, "food");
        // Cases that store no charge have no element 0 to look at.
        if (!stored.empty()) {
            EXPECT_EQ(stored[0].automatic, k.form.automatic);
            EXPECT_EQ(stored[0].startDate, DateOnly(2025, 3, 5));
        }
    }
}

// A card chosen under "Cargo tarjeta" stays in the form after switching to an
// expense; with the recurring box ticked both go to the operation, which refuses.
TEST_F(TransactionFormTest, HiddenSelectionsAreSentAsTheyAre) {
    EXPECT_EQ(outcome(submit({.amount = "15", .card = "Visa", .account = "Ahorros", .recurring = true})),
              DomainFailure::cardAndAccountBothProvided().toString());
    EXPECT_TRUE(transactions().empty());
}

}  // namespace
}  // namespace lumarest::testing
