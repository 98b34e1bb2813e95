#include <gtest/gtest.h>

#include "core/reports/report_fixture.h"
#include "domain/usecases/reports/search_text.h"
#include "domain/usecases/reports/search_transactions_use_case.h"

// GCC 12 wrongly reports the requests' optional texts as maybe uninitialised
// when a table of designated initialisers is copied.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace lumarest {
namespace {

using testing::tx;
using Ids = std::vector<std::string>;

TEST(FoldForSearch, LowersEveryLetterAndDropsTheListedAccents) {
    const struct { std::string text, folded; } cases[] = {
        {"CAFÉ", "cafe"},
        {"Ñandú Çà", "nandu ca"},
        {"ÁÀÄÂÃ éèëê ÍÌÏÎ óòöôõ ÚÙÜÛ", "aaaaa eeee iiii ooooo uuuu"},
        {"Straße ØÆ", "straße øæ"},  // lower-cased, but not in the replaced list
        {"Pan 🍞", "pan 🍞"},
        {std::string("a\xff") + "B", std::string("a\xff") + "b"},  // an invalid byte is kept
    };
    for (const auto& c : cases) EXPECT_EQ(foldForSearch(c.text), c.folded) << c.text;
}

class SearchTest : public testing::ReportTest {
protected:
    void SetUp() override {
        setToday({2025, 5, 31});
        store({
            tx("future", TxType::expense, 700, {2025, 6, 2}, "other", "Reserva hotel"),
            tx("today", TxType::expense, 100, {2025, 5, 31}, "food", "Pan"),
            tx("cafe1", TxType::expense, 450, {2025, 5, 30}, "food", "Café con Ana"),
            tx("lunch", TxType::expense, 800, {2025, 5, 10}, "food", "Almuerzo"),
            tx("pay", TxType::creditPayment, 30000, {2025, 5, 2}, "other", "Pago tarjeta"),
            tx("salary", TxType::income, 250000, {2025, 5, 1}, "salary", "Salario mayo"),
            copyWith(tx("cafe2", TxType::creditCharge, 1200, {2025, 4, 15}, "food", "CAFÉ DE LA ESQUINA"),
                     [](Transaction& t) { t.card = "Visa"; }),
            tx("feb28", TxType::expense, 300, {2025, 2, 28}, "transport", "Taxi"),
            tx("feb27", TxType::expense, 200, {2025, 2, 27}, "transport", "Bus"),
            tx("leap29", TxType::expense, 60, {2024, 2, 29}, "transport", "Taxi"),
            tx("leap28", TxType::expense, 50, {2024, 2, 28}, "transport", "Bus"),
        });
    }
    TransactionsDetail search(const SearchTransactionsRequest& request) {
        return job([&] {
            return SearchTransactionsUseCase(container->transactionRepositoryProvider(), container->clockProvider())
                .call(request)
                .value();
        });
    }
    Ids found(const SearchTransactionsRequest& request) {
        Ids ids;
        for (const auto& t : search(request).transactions) ids.push_back(t.id);
        return ids;
    }
};

TEST_F(SearchTest, WindowTypeQueryOrderAndLimit) {
    const Ids all = {"future", "today", "cafe1", "lunch", "pay", "salary", "cafe2", "feb28", "feb27", "leap29", "leap28"};
    struct Case {
        const char* what;
        SearchTransactionsRequest request;
        Ids expected;
    };
    const std::vector<Case> cases = {
        {"no argument: everything, newest first", {}, all},
        {"accents and case are ignored", {.query = "cafe"}, {"cafe1", "cafe2"}},
        {"in the query too", {.query = "CAFÉ"}, {"cafe1", "cafe2"}},
        {"empty query matches all", {.query = ""}, all},
        {"category key matches", {.query = "TRANSP"}, {"feb28", "feb27", "leap29", "leap28"}},
        {"category label does not", {.query = "comida"}, {}},
        {"expense includes card charges", {.type = TxType::expense},
         {"future", "today", "cafe1", "lunch", "cafe2", "feb28", "feb27", "leap29", "leap28"}},
        {"card charges only", {.type = TxType::creditCharge}, {"cafe2"}},
        {"income only", {.type = TxType::income}, {"salary"}},
        {"three months back from 31 May: from 28 February", {.monthsBack = 3},
         {"today", "cafe1", "lunch", "pay", "salary", "cafe2", "feb28"}},
        {"zero months back: today only", {.monthsBack = 0}, {"today"}},
        {"a date makes monthsBack ignored, no upper bound", {.dateFrom = DateOnly(2025, 5, 10), .monthsBack = 0},
         {"future", "today", "cafe1", "lunch"}},
        {"upper bound only", {.dateTo = DateOnly(2025, 2, 28)}, {"feb28", "feb27", "leap29", "leap28"}},
        {"both bounds inclusive", {.dateFrom = DateOnly(2025, 5, 2), .dateTo = DateOnly(2025, 5, 30)},
         {"cafe1", "lunch", "pay"}},
        {"largest amounts first, cut by limit", {.limit = 3, .sortByAmountDesc = true}, {"salary", "pay", "cafe2"}},
        {"limit in date order", {.limit = 2, .query = "a"}, {"future", "today"}},
        {"limit zero", {.limit = 0}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(found(c.request), c.expected) << c.what;
        EXPECT_FALSE(search(c.request).truncated) << c.what;
    }
}

TEST_F(SearchTest, MonthsBackClampsToTheEndOfFebruaryInALeapYear) {
    setToday({2024, 5, 31});
    EXPECT_EQ(found({.monthsBack = 3, .query = "transport"}), (Ids{"leap29"}));
}

TEST_F(SearchTest, CutsAtThreeHundredUnlessTheLimitIsSmaller) {
    std::vector<Transaction> many;
    for (int i = 0; i < 300; ++i) many.push_back(tx("bulk" + std::to_string(i), TxType::expense, 10, {2023, 1, 1}));
    store(many);  // 311 in all
    const auto cut = search({});
    EXPECT_EQ(cut.transactions.size(), 300u);
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(cut.transactions.front().id, "future");
    EXPECT_FALSE(search({.limit = 300}).truncated);
    EXPECT_TRUE(search({.limit = 301}).truncated);
    EXPECT_EQ(search({.limit = 305, .sortByAmountDesc = true}).transactions.size(), 300u);
    EXPECT_THROW(search({.limit = -1}), std::invalid_argument);
}

}  // namespace
}  // namespace lumarest
