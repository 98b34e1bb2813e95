// Accounts, cards and categories.

#include "domain/usecases/accounts/account_use_cases.h"
#include "domain/usecases/cards/card_use_cases.h"
#include "domain/usecases/categories/category_use_cases.h"
#include "domain/usecases/transactions/add_transaction_use_case.h"
#include "ledger_test_support.h"

namespace lumarest::testing {
namespace {

// Runs the use cases through op, so a test hands over only the input and reads the Result. The add
// helpers also pass newId, which supplies the stored id; idsDrawn lets a test see whether a
// refused input used one up.
class ReferenceDataTest : public LedgerTest {
protected:
    Result<> addAccount(AddAccountUseCase::Input input) {
        return op([&] { return c().addAccountUseCaseProvider().call(input, newId); });
    }
    Result<> addCard(AddCardUseCase::Input input) {
        return op([&] { return c().addCardUseCaseProvider().call(input, newId); });
    }
    Result<> addCategory(AddCategoryUseCase::Input input) {
        return op([&] { return c().addCategoryUseCaseProvider().call(input, newId); });
    }
    Result<> updateCategory(const Category& category) {
        return op([&] { return c().updateCategoryUseCaseProvider().call(category); });
    }
    std::vector<Category> categories() { return job([&] { return c().categoryRepositoryProvider().getAll(); }); }
};

TEST_F(ReferenceDataTest, AccountNameMustNotBeBlankAndIsStoredAsPassed) {
    // Blankness is judged by Unicode white space: the second name is a byte order mark plus an em
    // space, with no ASCII space at all.
    EXPECT_EQ(outcome(addAccount({.name = "   "})), DomainFailure::requiredField("name").toString());
    EXPECT_EQ(outcome(addAccount({.name = "\uFEFF\u2003"})), DomainFailure::requiredField("name").toString());
    // Both refusals came before an id was drawn, which is why the account added next gets "id-1".
    EXPECT_EQ(idsDrawn, 0);
    // The outer spaces stay in the stored name, so the blank check must not hand a trimmed copy
    // on. A negative opening balance is accepted as well.
    ASSERT_EQ(outcome(addAccount({.name = "  Ahorros ", .balance = Money(-2000), .color = "#10b981",
                                  .ownerType = OwnerType::third})),
              "success");
    EXPECT_EQ(account("id-1"), (Account{"id-1", "  Ahorros ", Money(-2000), "#10b981", OwnerType::third,
                                        fixedNowAsStored()}));
}

TEST_F(ReferenceDataTest, CardChecksNameThenLimitThenDays) {
    // An input may break several rules, and the failure named is the first in the order. The first
    // row breaks all three and reports the name; the second breaks limit and day and reports the
    // amount; only with a name and a positive limit do the days 0, 32 and -1 get reported.
    const struct {
        AddCardUseCase::Input input;
        DomainFailure failure;
    } cases[] = {
        {{.name = "", .limit = Money(0), .cutoffDay = 0}, DomainFailure::requiredField("name")},
        {{.name = "Visa", .limit = Money(0), .cutoffDay = 0}, DomainFailure::invalidAmount()},
        {{.name = "Visa", .limit = Money(-5)}, DomainFailure::invalidAmount()},
        {{.name = "Visa", .limit = Money(100), .cutoffDay = 0, .paymentDueDay = 10}, DomainFailure::invalidBillingDay()},
        {{.name = "Visa", .limit = Money(100), .cutoffDay = 10, .paymentDueDay = 32}, DomainFailure::invalidBillingDay()},
        {{.name = "Visa", .limit = Money(100), .cutoffDay = -1, .paymentDueDay = 1}, DomainFailure::invalidBillingDay()},
    };
    for (const auto& k : cases) EXPECT_EQ(outcome(addCard(k.input)), k.failure.toString());
    EXPECT_EQ(idsDrawn, 0);

    // 31 and 1 are the outer ends of the accepted day range, and the cutoff day may fall later in
    // the month than the payment day.
    ASSERT_EQ(outcome(addCard({.name = "Visa", .limit = Money(100000), .color = "#00d4a8", .cutoffDay = 31,
                               .paymentDueDay = 1})),
              "success");
    // The two Money(0) and the empty optional are not in the input: they are what a new card
    // starts with.
    EXPECT_EQ(card("Visa"), (Card{"id-1", "Visa", Money(100000), "#00d4a8", Money(0), Money(0), 31, 1,
                                  fixedNowAsStored(), std::nullopt}));
}

TEST_F(ReferenceDataTest, CardUpdateChecksOnlyTheDays) {
    const auto stored = seedCard("Visa");
    // Changes a copy of the seeded card each time, so a refused change cannot leak into the next
    // update.
    const auto update = [&](auto change) {
        return op([&] { return c().updateCardUseCaseProvider().call(copyWith(stored, change)); });
    };
    EXPECT_EQ(outcome(update([](Card& k) { k.paymentDueDay = 32; })), DomainFailure::invalidBillingDay().toString());
    EXPECT_EQ(card("Visa").paymentDueDay, 5);
    // A limit of 0 is refused when a card is added, yet passes here because an update does not
    // look at the limit.
    ASSERT_EQ(outcome(update([](Card& k) { k.limit = Money(0); })), "success");
    EXPECT_EQ(card("Visa").limit.cents(), 0);
}

TEST_F(ReferenceDataTest, UpdateReplacesTheWholeRowAndInsertsAnUnknownOne) {
    const auto stored = seedAccount("Ahorros", 100);
    ASSERT_TRUE(op([&] {
        return c().updateAccountUseCaseProvider().call(copyWith(stored, [](Account& a) {
            a.balance = Money(-2000);
            a.ownerType = OwnerType::third;
        }));
    }).isSuccess());
    EXPECT_EQ(balance("Ahorros"), -2000);
    EXPECT_EQ(account("Ahorros").ownerType, OwnerType::third);
    // The copy carries createdAt from the stored account, so replacing the whole row does not lose
    // it.
    EXPECT_EQ(account("Ahorros").createdAt, fixedNowAsStored());
    // An id that is not stored yet makes a second row instead of a failure. Both rows are then
    // called Ahorros, so the lookups by name have to come before this step.
    ASSERT_TRUE(op([&] {
        return c().updateAccountUseCaseProvider().call(copyWith(stored, [](Account& a) { a.id = "new"; }));
    }).isSuccess());
    EXPECT_EQ(job([&] { return c().accountRepositoryProvider().getAll(); }).size(), 2u);
}

TEST_F(ReferenceDataTest, CategoryKeysAreUniqueCharacterForCharacter) {
    ASSERT_EQ(outcome(addCategory({.key = "food", .label = "Comida", .icon = "🍔", .color = "#f97316"})), "success");
    EXPECT_EQ(outcome(addCategory({.key = "food", .label = "Otra"})), DomainFailure::duplicateKey("food").toString());
    EXPECT_EQ(DomainFailure::duplicateKey("food").message(), "Ya existe una categoría con esa clave: food");
    // Both fields are blank here and only the key is reported, so the key is checked first.
    EXPECT_EQ(outcome(addCategory({.key = " ", .label = ""})), DomainFailure::requiredField("key").toString());
    EXPECT_EQ(outcome(addCategory({.key = "x", .label = "\t"})), DomainFailure::requiredField("label").toString());
    ASSERT_EQ(outcome(addCategory({.key = "Food", .label = "Comida 2"})), "success") << "letter case differs";
    ASSERT_EQ(outcome(addCategory({.key = "food ", .label = "Comida 3"})), "success") << "keys are not trimmed";
    // food, Food and "food " remain; the three refused inputs stored nothing.
    EXPECT_EQ(categories().size(), 3u);
}

TEST_F(ReferenceDataTest, CategoryUpdateMayKeepItsOwnKeyButNotTakeAnother) {
    ASSERT_TRUE(addCategory({.key = "food", .label = "Comida"}).isSuccess());
    ASSERT_TRUE(addCategory({.key = "fun", .label = "Ocio"}).isSuccess());
    auto food = categories()[0];
    ASSERT_EQ(food.key, "food");
    // Saving the row unchanged must pass: the duplicate check has to skip the category being
    // updated, or no category could be edited without a new key.
    EXPECT_EQ(outcome(updateCategory(food)), "success");
    EXPECT_EQ(outcome(updateCategory(copyWith(food, [](Category& k) { k.key = "fun"; }))),
              DomainFailure::duplicateKey("fun").toString());
    EXPECT_EQ(outcome(updateCategory(copyWith(food, [](Category& k) { k.label = " "; }))),
              DomainFailure::requiredField("label").toString());
    ASSERT_EQ(outcome(updateCategory(copyWith(food, [](Category& k) { k.icon = "🍕"; }))), "success");
    EXPECT_EQ(categories()[0].icon, "🍕");
}

TEST_F(ReferenceDataTest, RemovalDeletesOnlyTheRow) {
    seedAccount("Ahorros", 1000);
    seedCard("Visa");
    ASSERT_TRUE(addCategory({.key = "food", .label = "Comida"}).isSuccess());
    // The transaction points at its category by key and at its account and card by name, not by
    // id, so it can outlive all three.
    ASSERT_TRUE(op([&] {
        return c().addTransactionUseCaseProvider().call(
            {.type = TxType::creditCharge, .amount = Money(100), .category = "food", .date = kToday,
             .account = "Ahorros", .card = "Visa"},
            newId);
    }).isSuccess());
    // Read before the removals, since this id was generated and cannot be written out like
    // "acc-Ahorros".
    const auto categoryId = categories()[0].id;
    ASSERT_TRUE(op([&] { return c().removeAccountUseCaseProvider().call("acc-Ahorros"); }).isSuccess());
    ASSERT_TRUE(op([&] { return c().removeCardUseCaseProvider().call("card-Visa"); }).isSuccess());
    ASSERT_TRUE(op([&] { return c().removeCategoryUseCaseProvider().call(categoryId); }).isSuccess());
    // Removing an id that does not exist counts as success, so a removal can be repeated.
    EXPECT_TRUE(op([&] { return c().removeCategoryUseCaseProvider().call("unknown"); }).isSuccess());
    EXPECT_TRUE(job([&] { return c().accountRepositoryProvider().getAll(); }).empty());
    EXPECT_TRUE(categories().empty());
    const auto kept = transactions();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].category, "food");
    EXPECT_EQ(kept[0].account, "Ahorros");
    EXPECT_EQ(kept[0].card, "Visa");
}

// Texts are stored byte for byte: emoji (with joiners and variation
// selectors), accents, right-to-left script and very long names read back
// unchanged after the file is closed and opened again.
TEST_F(ReferenceDataTest, LongAndNonAsciiTextsRoundTrip) {
    const std::string longName(20000, 'x');
    const std::vector<std::string> names = {
        "Ahorros 💰 ñandú", "Família 👨‍👩‍👧‍👦", "✈️ Viajes ÁÉÍÓÚ", "مدخرات", longName + "é",
    };
    for (const auto& name : names) ASSERT_TRUE(addAccount({.name = name, .balance = Money(100)}).isSuccess());
    ASSERT_TRUE(addCategory({.key = "café_☕", .label = "Café ☕ «especial»", .icon = "🏋️", .color = "#64748b"})
                    .isSuccess());
    ASSERT_TRUE(op([&] {
        return c().addTransactionUseCaseProvider().call({.type = TxType::expense, .amount = Money(50),
                                                         .description = longName + " — 🍕",
                                                         .category = "café_☕", .date = kToday,
                                                         .account = names[1]},
                                                        newId);
    }).isSuccess());
    reopen();
    for (const auto& name : names) EXPECT_EQ(account(name).name, name);
    // 100 cents at the start less the expense of 50. The expense refers to its account by a name
    // made of joined emoji, so the balance also depends on that name matching.
    EXPECT_EQ(balance(names[1]), 50);
    const auto t = transactions().at(0);
    EXPECT_EQ(t.description, longName + " — 🍕");
    EXPECT_EQ(t.category, "café_☕");
    EXPECT_EQ(t.account, names[1]);
    const auto stored = categories().at(0);
    EXPECT_EQ(stored.label, "Café ☕ «especial»");
    EXPECT_EQ(stored.icon, "🏋️");
}

}  // namespace
}  // namespace lumarest::testing
