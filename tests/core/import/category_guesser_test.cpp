// A line's category: the user's rules first, then the file's own category,
// then what the user gave to similar descriptions, else "other".

#include <gtest/gtest.h>

#include "domain/usecases/import/category_guesser.h"

namespace lumarest::testing {
namespace {

// The other fields keep their defaults, as these tests vary only the type, the description and the
// category.
Transaction past(TxType type, std::string description, std::string category) {
    Transaction t;
    t.type = type;
    t.description = std::move(description);
    t.category = std::move(category);
    return t;
}

Category category(std::string key, std::string label) {
    // The members of a braced list are evaluated left to right, so the id is built from key before
    // key is moved away. Swapping the first two would leave the id without its key.
    return {"id-" + key, std::move(key), std::move(label), CategoryType::both, "", "", {}};
}

// "transfer" is listed on purpose: the test that it is not guessed would prove nothing if the
// category were missing. "gifts" is left out for the opposite reason.
const std::vector<Category> kCategories = {category("food", "Comida"),       category("transport", "Transporte"),
                                           category("salary", "Salario"),    category("utilities", "Servicios"),
                                           category("shopping", "Compras"),  category("transfer", "Transferencia"),
                                           category("other", "Otro")};

TEST(CategoryGuesserTest, LearnsFromTheDescriptionsTheUserCategorised) {
    const std::vector<Transaction> history = {
        // Newest first.
        past(TxType::expense, "Supermercado Día", "shopping"),
        past(TxType::expense, "SUPERMERCADO DIA", "food"),
        past(TxType::expense, "Supermercado Día", "food"),
        past(TxType::expense, "Uber al aeropuerto", "transport"),
        past(TxType::creditCharge, "Pago luz Iberdrola", "utilities"),
        past(TxType::expense, "Pago farmacia", "shopping"),
        past(TxType::income, "Nómina ACME", "salary"),
        past(TxType::expense, "Transferencia: Ahorros → Corriente", "transfer"),
        past(TxType::expense, "Regalo", "gifts"),  // no such category any more
    };
    CategoryGuesser guesser(history, kCategories, {});
    const auto guess = [&](const char* description, TxType type = TxType::expense) {
        return guesser.guess(description, "", type);
    };
    // Folding case and accents makes the first three history entries the same description: food
    // twice, shopping once. Food wins although shopping is the newest, so frequency counts before
    // recency.
    EXPECT_EQ(guess("supermercado día"), (CategoryGuess{"food", CategorySource::learned, ""}))
        << "the same description: its most frequent category";
    EXPECT_EQ(guess("UBER *TRIP 8812").category, "transport") << "a word the user's descriptions hold";
    EXPECT_EQ(guess("IBERDROLA RECIBO 03/25", TxType::creditCharge).category, "utilities");
    EXPECT_EQ(guess("NOMINA MARZO ACME", TxType::income).category, "salary");
    EXPECT_EQ(guess("ACME REEMBOLSO").category, "other") << "an income's words teach nothing about expenses";
    // The history holds this very description, so only the exclusion of the category can turn the
    // guess into the fallback.
    EXPECT_EQ(guess("Transferencia: Ahorros → Corriente"), (CategoryGuess{"other", CategorySource::fallback, ""}))
        << "the ledger's own categories are never guessed";
    EXPECT_EQ(guess("Regalo").category, "other") << "a category that no longer exists is never guessed";
    EXPECT_EQ(guess("").category, "other");
}

TEST(CategoryGuesserTest, RulesComeFirstTheLongestPatternWinning) {
    const std::vector<CategoryRule> rules = {
        {"r1", "uber", "transport", Instant(std::chrono::seconds(1))},
        {"r2", "UBER EATS", "food", Instant(std::chrono::seconds(2))},
        {"r3", "  ", "shopping", Instant(std::chrono::seconds(3))},  // blank: never applies
    };
    // The history and the file's category passed below both say shopping, so food can only come
    // from a rule.
    CategoryGuesser guesser({past(TxType::expense, "Uber Eats pedido", "shopping")}, kCategories, rules);
    // Both "uber" and "UBER EATS" match; the longer one wins though it was created later. The
    // guess carries the winning pattern as the user wrote it.
    EXPECT_EQ(guesser.guess("UBER EATS PEDIDO 1", "Compras", TxType::expense),
              (CategoryGuess{"food", CategorySource::rule, "UBER EATS"}));
    EXPECT_EQ(guesser.guess("Úber viaje", "", TxType::expense), (CategoryGuess{"transport", CategorySource::rule, "uber"}));
    EXPECT_EQ(guesser.guess("Librería", "", TxType::expense).source, CategorySource::fallback);
}

TEST(CategoryGuesserTest, TheFilesCategoryCountsWhenItNamesOneOfTheLedgers) {
    // The learned answer is food, so a transport guess shows that the file's category was asked
    // first.
    CategoryGuesser guesser({past(TxType::expense, "Gasolinera", "food")}, kCategories, {});
    EXPECT_EQ(guesser.guess("Gasolinera", "TRANSPORTE", TxType::expense),
              (CategoryGuess{"transport", CategorySource::file, ""}))
        << "by label, folded, before what was learned";
    // In a category path split by a colon either part may name the category: here the first, in
    // the next check the second.
    EXPECT_EQ(guesser.guess("x", "Transporte:Combustible", TxType::expense).category, "transport");
    EXPECT_EQ(guesser.guess("x", "Gastos:comida", TxType::expense).category, "food");
    EXPECT_EQ(guesser.guess("x", "salary", TxType::income).category, "salary") << "by key";
    // "Vivienda" names no category in the ledger, so the guess falls through to the history.
    EXPECT_EQ(guesser.guess("Gasolinera", "Vivienda", TxType::expense).source, CategorySource::learned);
}

TEST(CategoryRulesTest, SuggestsTheMerchantWordAsAPattern) {
    EXPECT_EQ(suggestedRulePattern("  UBER *TRIP HELP.UBER.COM"), "UBER");
    EXPECT_EQ(suggestedRulePattern("PAGO 1234 Netflix.com"), "PAGO");
    // Neither the short "CB" nor the numbers make a usable pattern, so the whole text is kept.
    EXPECT_EQ(suggestedRulePattern("CB 12 45"), "CB 12 45");
    // The suggestion keeps its accent and case; folding is left to the matching.
    EXPECT_EQ(suggestedRulePattern("Café Ñandú"), "Café");
}

}  // namespace
}  // namespace lumarest::testing
