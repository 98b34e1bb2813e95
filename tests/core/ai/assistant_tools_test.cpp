/*
 * Runs the assistant's tools by name over a real ledger and compares the exact text they produce.
 * A test stores its rows through the fixture, then calls run(), which finds the tool in the
 * registry, executes it and renders the result. Bad arguments show up in two ways: a malformed
 * value is thrown as ToolArgumentError, while a missing or unknown choice comes back as a result
 * whose text starts with "Error:". Amounts are stored in hundredths and rendered as decimals, so
 * 1999 reads 19.99.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "application/ai/tools/container_tool_registry.h"
#include "application/ai/tools/tool_arguments.h"
#include "application/ai/tools/tool_registry.h"
#include "application/ai/tools/tool_result_text.h"
#include "core/reports/report_fixture.h"
#include "domain/usecases/reports/get_budget_status_use_case.h"

namespace lumarest {
namespace {

using Json = nlohmann::ordered_json;
using testing::noonOf;
using testing::tx;

// The tools over a real ledger file, read back as the text the model receives.
class AssistantToolsTest : public testing::ReportTest {
protected:
    // Default months and the months_back window count from this date, so the expected texts that
    // name no month in their arguments depend on it.
    void SetUp() override { setToday({2025, 3, 15}); }

    std::string run(const std::string& name, const Json& arguments = Json::object()) {
        // EXPECT_TRUE records a failure without stopping the test, so the name must be a
        // registered one: the tool is used on the next line either way. An exception from
        // execute() passes through to the caller.
        const auto tool = findTool(toolRegistryFor(*container), name);
        EXPECT_TRUE(tool) << name;
        return toolResultText(tool->execute(arguments));
    }
    // Values are stored as text, so a budget of 500.00 is passed as "50000".
    void setConfig(const std::string& key, const std::string& value) {
        job([&] { container->configRepositoryProvider().set(key, value); });
    }
    // Eleven March transactions plus one in February and one card charge.
    void storeMarch() {
        std::vector<Transaction> rows;
        // The amount grows with the day, 100 to 1100, which gives food a total of 100 * 66 = 6600,
        // or 66.0. With the card charge of 19.99, March expenses come to 85.99.
        for (int day = 1; day <= 11; ++day)
            rows.push_back(tx("m" + std::to_string(day), TxType::expense, 100 * day, {2025, 3, day}, "food",
                              "Café " + std::to_string(day)));
        rows.push_back(tx("feb", TxType::income, 250000, {2025, 2, 3}, "salary", "Sueldo"));
        rows.push_back(tx("card", TxType::creditCharge, 1999, {2025, 3, 2}, "fuel", "Gasolina"));
        store(rows);
    }
};

TEST_F(AssistantToolsTest, BalanceOverviewOnAnEmptyLedgerAndWithAccountsAndCards) {
    // An empty ledger is still a full answer, with a zero total and empty lists, and not an error.
    EXPECT_EQ(run("get_balance_overview"), "{total_own_balance: 0.0, accounts: [], cards: []}");

    store(Account{"a1", "Ahorros", Money(123450), "#fff", OwnerType::own, noonOf({2024, 1, 1})});
    // The third-party account must appear neither in the list nor in the total: with its 9.99 the
    // total below would be 1244.49 instead of 1234.5.
    store(Account{"a2", "De Ana", Money(999), "#fff", OwnerType::third, noonOf({2024, 1, 1})});
    Card card{"c1", "Visa", Money(100000), "#000", Money(5), Money(0), 25, 10, noonOf({2024, 1, 1}), std::nullopt};
    store(card);
    // An argument the tool does not know is ignored, not refused.
    EXPECT_EQ(run("get_balance_overview", {{"ignored", 1}}),
              "{total_own_balance: 1234.5, accounts: [{name: Ahorros, balance: 1234.5}], "
              "cards: [{name: Visa, monthly_spent: 0.05, limit: 1000.0}]}");
}

TEST_F(AssistantToolsTest, MonthlySummaryReadsTheMonthArgumentOrDefaultsToToday) {
    storeMarch();
    // The credit charge counts as an expense in the month of its own date: 66.0 + 19.99 = 85.99.
    EXPECT_EQ(run("get_monthly_summary"),
              "{month: 2025-03, income: 0.0, expense: 85.99, balance: -85.99, by_category: {food: 66.0, fuel: 19.99}}");
    // A one-digit month is accepted and echoed padded. The salary income is missing from
    // by_category, which holds expenses only.
    EXPECT_EQ(run("get_monthly_summary", {{"month", "2025-2"}}),
              "{month: 2025-02, income: 2500.0, expense: 0.0, balance: 2500.0, by_category: {}}");
    // Pieces after the month are ignored; the month is not range-checked.
    EXPECT_EQ(run("get_monthly_summary", {{"month", "2025-02-28"}}).substr(0, 15), "{month: 2025-02");
    EXPECT_EQ(run("get_monthly_summary", {{"month", "2025-13"}}),
              "{month: 2025-13, income: 0.0, expense: 0.0, balance: 0.0, by_category: {}}");
}

TEST_F(AssistantToolsTest, MalformedArgumentsAreThrownNotAnswered) {
    const auto& registry = toolRegistryFor(*container);
    // Covers a month with a piece missing ("2025") or empty ("2025-"), letters in place of digits,
    // numbers too large, and values of the wrong JSON type, such as the text "5" for a limit. The
    // last case passes an array as the whole argument set: it is refused even by a tool that is
    // otherwise called here with no arguments.
    const struct {
        const char* tool;
        Json arguments;
    } cases[] = {
        {"get_monthly_summary", {{"month", "2025"}}},
        {"get_monthly_summary", {{"month", "marzo-2025"}}},
        {"get_monthly_summary", {{"month", 202503}}},
        {"get_budget_status", {{"month", "2025-"}}},
        {"get_transactions_detail", {{"month", ""}}},
        {"get_category_spend", {{"category", 7}}},
        {"get_category_spend", {{"category", "food"}, {"month", "99999999999-01"}}},
        {"compare_months", {{"month_a", "2025-03"}, {"month_b", "x"}}},
        {"get_recent_transactions", {{"limit", "5"}}},
        {"get_recent_transactions", {{"limit", 1e12}}},
        {"get_recent_transactions", {{"limit", -1}}},
        {"search_transactions", {{"date_from", "2025-03"}}},
        {"search_transactions", {{"date_to", "2025-03-x"}}},
        {"search_transactions", {{"sort_by_amount_desc", "true"}}},
        {"search_transactions", {{"query", Json::array()}}},
        {"search_transactions", {{"months_back", true}}},
        {"get_debt_summary", Json::array({1, 2})},
    };
    // EXPECT_THROW checks the type too, so an exception of another kind, such as one from the JSON
    // library, fails the case.
    for (const auto& c : cases)
        EXPECT_THROW(findTool(registry, c.tool)->execute(c.arguments), ToolArgumentError) << c.tool << " " << c.arguments;
}

// Every whole number a tool reads (limit, months_back, and the pieces of a
// month or date) is checked against its range as the JSON number or digits it
// is, before any arithmetic can overflow.
TEST_F(AssistantToolsTest, EveryIntegerArgumentIsRangeCheckedBeforeUse) {
    storeMarch();
    const auto& registry = toolRegistryFor(*container);
    const std::string limitRange = "Argumento inválido: limit debe estar entre 0 y 2147483647.";
    const std::string monthsBackRange = "Argumento inválido: months_back debe estar entre 0 y 120000.";
    const auto badMonth = [](const std::string& key, const std::string& text) {
        return "Mes inválido en " + key + ": \"" + text + "\" (se espera YYYY-MM).";
    };
    const auto badDate = [](const std::string& key, const std::string& text) {
        return "Fecha inválida en " + key + ": \"" + text + "\" (se espera YYYY-MM-DD).";
    };
    // These values sit beyond or at the ends of the number kinds JSON can hold: floating, signed
    // and unsigned. A narrowing cast before the check could hide them: the low 32 bits of the
    // int64 minimum are 0, which would pass as a valid limit.
    const Json huge = Json::parse("1e300");
    const Json int64Max = std::numeric_limits<std::int64_t>::max();
    const Json int64Min = std::numeric_limits<std::int64_t>::min();
    const Json uint64Max = std::numeric_limits<std::uint64_t>::max();
    // Most limits are tried on both sides, as 2147483647 answered and 2147483648 refused.
    // Fractions are dropped toward zero, so -0.9 counts as 0 and 120000.99 as 120000. Date pieces
    // are bounded by size and not by the calendar: 9999-99-99 is answered, while year 10000 or day
    // 100 is refused. Year 178956971 is there because times 12 it gives 2147483652, just past the
    // largest 32-bit int.
    const struct {
        std::string tool;
        Json arguments;
        std::string refusal;  // empty: answered
    } cases[] = {
        {"get_recent_transactions", {{"limit", 0}}, ""},
        {"get_recent_transactions", {{"limit", -0.9}}, ""},
        {"get_recent_transactions", {{"limit", 2147483647}}, ""},
        {"get_recent_transactions", {{"limit", -1}}, limitRange},
        {"get_recent_transactions", {{"limit", 2147483648LL}}, limitRange},
        {"get_recent_transactions", {{"limit", -2147483648LL}}, limitRange},
        {"get_recent_transactions", {{"limit", int64Max}}, limitRange},
        {"get_recent_transactions", {{"limit", int64Min}}, limitRange},
        {"get_recent_transactions", {{"limit", uint64Max}}, limitRange},
        {"get_recent_transactions", {{"limit", huge}}, limitRange},
        {"search_transactions", {{"limit", 2147483647}}, ""},
        {"search_transactions", {{"limit", -5}}, limitRange},
        {"search_transactions", {{"limit", uint64Max}}, limitRange},
        {"search_transactions", {{"months_back", 0}}, ""},
        {"search_transactions", {{"months_back", 120000}}, ""},
        {"search_transactions", {{"months_back", 120000.99}}, ""},
        {"search_transactions", {{"months_back", 120001}}, monthsBackRange},
        {"search_transactions", {{"months_back", -1}}, monthsBackRange},
        {"search_transactions", {{"months_back", -2147483648LL}}, monthsBackRange},
        {"search_transactions", {{"months_back", 2147483647}}, monthsBackRange},
        {"search_transactions", {{"months_back", int64Min}}, monthsBackRange},
        {"search_transactions", {{"months_back", huge}}, monthsBackRange},
        {"search_transactions", {{"date_from", "0000-01-01"}, {"date_to", "9999-99-99"}}, ""},
        {"search_transactions", {{"date_from", "10000-01-01"}}, badDate("date_from", "10000-01-01")},
        {"search_transactions", {{"date_from", "2147483647-01-01"}}, badDate("date_from", "2147483647-01-01")},
        {"search_transactions", {{"date_to", "2025-01-100"}}, badDate("date_to", "2025-01-100")},
        {"search_transactions", {{"date_to", "2025-2147483647-01"}}, badDate("date_to", "2025-2147483647-01")},
        {"get_monthly_summary", {{"month", "9999-99"}}, ""},
        {"get_monthly_summary", {{"month", "0000-00"}}, ""},
        {"get_monthly_summary", {{"month", "10000-01"}}, badMonth("month", "10000-01")},
        {"get_monthly_summary", {{"month", "2147483647-01"}}, badMonth("month", "2147483647-01")},
        {"get_monthly_summary", {{"month", "2025-100"}}, badMonth("month", "2025-100")},
        {"get_category_spend", {{"category", "food"}, {"month", "2147483647-12"}}, badMonth("month", "2147483647-12")},
        {"get_budget_status", {{"month", "2025-2147483647"}}, badMonth("month", "2025-2147483647")},
        {"compare_months", {{"month_a", "9999-12"}, {"month_b", "0000-01"}}, ""},
        {"compare_months", {{"month_a", "2025-03"}, {"month_b", "178956971-01"}}, badMonth("month_b", "178956971-01")},
        {"get_transactions_detail", {{"month", "2147483647-01"}}, badMonth("month", "2147483647-01")},
    };
    for (const auto& c : cases) {
        // Names the tool and its arguments in a failure, since all the cases share the same
        // assertions.
        SCOPED_TRACE(c.tool + " " + c.arguments.dump());
        const auto tool = findTool(registry, c.tool);
        try {
            const ToolResult result = tool->execute(c.arguments);
            // Reached only when nothing was thrown, so a case that expects a refusal fails here
            // and shows what was answered instead.
            EXPECT_EQ(c.refusal, "") << "answered: " << toolResultText(result);
            // A tool can also refuse by returning an error result, which would not reach the catch
            // below.
            EXPECT_FALSE(result.isError()) << result.error();
        } catch (const ToolArgumentError& e) {
            // A case expected to be answered has an empty refusal, so an unexpected throw fails
            // here as well.
            EXPECT_EQ(e.what(), c.refusal);
        }
    }
}

TEST_F(AssistantToolsTest, CategorySpendRequiresANonBlankCategoryAndKeepsItUnchanged) {
    storeMarch();
    // A missing category is returned as an error the model can read, unlike a category of the
    // wrong type, which is thrown.
    EXPECT_EQ(run("get_category_spend"), "Error: category es requerido");
    // The month is not read when the category is missing.
    EXPECT_EQ(run("get_category_spend", {{"category", " \t "}, {"month", "bad"}}), "Error: category es requerido");
    EXPECT_EQ(run("get_category_spend", {{"category", "fuel"}}), "{category: fuel, month: 2025-03, amount: 19.99}");
    // The leading space is kept, so " food" matches none of the "food" rows and the amount is 0.0.
    // The two spaces in the expected text are the separator and the category's own.
    EXPECT_EQ(run("get_category_spend", {{"category", " food"}, {"month", "2025-03"}}),
              "{category:  food, month: 2025-03, amount: 0.0}");
}

TEST_F(AssistantToolsTest, RecentTransactionsTruncatesTheLimitAndDefaultsToTen) {
    storeMarch();
    // Counts rows by the text that opens each one, which works because no stored description
    // contains "{type:".
    const auto count = [](const std::string& text) {
        std::size_t n = 0;
        for (auto at = text.find("{type:"); at != std::string::npos; at = text.find("{type:", at + 1)) ++n;
        return n;
    };
    // storeMarch() leaves 13 rows, so ten shows that the default limit cut the list.
    EXPECT_EQ(count(run("get_recent_transactions")), 10u);
    // 2.9 is cut to 2, not rounded to 3, and the newest rows come first: 11 March, then 10 March.
    EXPECT_EQ(run("get_recent_transactions", {{"limit", 2.9}}),
              "{transactions: [{type: expense, amount: 11.0, description: Café 11, category: food, date: 2025-03-11}, "
              "{type: expense, amount: 10.0, description: Café 10, category: food, date: 2025-03-10}]}");
    // Zero means no rows; it is not read as "no limit" or replaced by the default of ten.
    EXPECT_EQ(run("get_recent_transactions", {{"limit", 0}}), "{transactions: []}");
}

TEST_F(AssistantToolsTest, DebtAndRecurringChargeMaps) {
    job([&] {
        auto& debts = container->debtRepositoryProvider();
        debts.add({"d1", "Préstamo", "Ana", "", Money(3000), DebtType::contra, DebtStatus::pending, "#fff",
                   noonOf({2024, 1, 1}), noonOf({2024, 1, 1})});
        // A paid debt must count nowhere: it would otherwise add 5.0 to total_owed_to_me and a
        // second entry to pending_debts.
        debts.add({"d2", "Cena", "Luis", "", Money(500), DebtType::favor, DebtStatus::paid, "#fff",
                   noonOf({2024, 1, 1}), noonOf({2024, 1, 1})});
    });
    EXPECT_EQ(run("get_debt_summary"),
              "{total_owed_by_me: 30.0, total_owed_to_me: 0.0, pending_debts: [{name: Préstamo, debtor_name: Ana, "
              "amount: 30.0, debt_type: contra}]}");

    store(RecurringCharge{"r1", RecurringType::fixed, "Netflix", true, "entertainment", Money(1599), {2025, 1, 1},
                          noonOf({2024, 1, 1}), std::nullopt, "Ahorros", std::nullopt, std::nullopt, std::nullopt,
                          RecurringFrequency::monthly});
    // The answer carries a selection of the charge's fields: its dates and the "Ahorros" stored
    // with it are left out.
    EXPECT_EQ(run("get_recurring_charges"),
              "{recurring_charges: [{description: Netflix, type: fixed, monthly_amount: 15.99, automatic: true, "
              "category: entertainment}]}");
}

TEST_F(AssistantToolsTest, BudgetStatusAndMonthComparison) {
    storeMarch();
    setConfig(std::string(kMonthlyBudgetKey), "50000");
    // Dated after today, 15 March, yet it counts toward the month: 85.99 + 39.61 = 125.6.
    store({tx("big", TxType::expense, 3961, {2025, 3, 20}, "food")});
    // 125.6 of 500.0 is 25.12 percent, but the value is rendered unrounded, so the text pins the
    // floating-point tail. Reordering the arithmetic can change it without changing the meaning.
    EXPECT_EQ(run("get_budget_status"), "{budget: 500.0, spent: 125.6, percent_used: 25.119999999999997, is_over_budget: false}");

    // Neither month falls back to today here, unlike the month of get_monthly_summary, so leaving
    // out either one is an error.
    EXPECT_EQ(run("compare_months", {{"month_a", "2025-03"}}), "Error: month_a y month_b son requeridos");
    EXPECT_EQ(run("compare_months", {{"month_b", "2025-03"}}), "Error: month_a y month_b son requeridos");
    // Brings February expenses to 100.0, so the comparison has a base other than zero.
    store({tx("febx", TxType::expense, 10000, {2025, 2, 10})});
    // month_a is the current side and month_b the previous one. The difference is 125.6 - 100.0 =
    // 25.6, and the percentage is taken of month_b: 25.6 / 100.0 gives 25.6, where month_a as the
    // base would give about 20.4.
    EXPECT_EQ(run("compare_months", {{"month_a", "2025-03"}, {"month_b", "2025-02"}}),
              "{current: {month: 2025-03, income: 0.0, expense: 125.6, balance: -125.6}, "
              "previous: {month: 2025-02, income: 2500.0, expense: 100.0, balance: 2400.0}, "
              "expense_diff: 25.6, expense_diff_percent: 25.6}");
}

TEST_F(AssistantToolsTest, TransactionsDetailPutsCategoryBeforeDescription) {
    storeMarch();
    const auto text = run("get_transactions_detail", {{"month", "2025-02"}});
    // Key order is part of the compared text. get_recent_transactions puts description first, so
    // the row layouts of the two tools are not interchangeable.
    EXPECT_EQ(text, "{truncated: false, transactions: [{type: income, amount: 2500.0, category: salary, "
                    "description: Sueldo, date: 2025-02-03}]}");
}

TEST_F(AssistantToolsTest, SearchChecksTheTypeBeforeParsingDatesAndFindsCardChargesAsExpenses) {
    storeMarch();
    // The date alone would be thrown as malformed, so getting the type error back shows that the
    // type is checked first. Types are case-sensitive: "Expense" is not "expense".
    EXPECT_EQ(run("search_transactions", {{"type", "Expense"}, {"date_from", "not a date"}}),
              "Error: type inválido: Expense");
    // The query ignores case, and the type "expense" also takes in credit charges, which keep
    // their own type in the answer.
    EXPECT_EQ(run("search_transactions", {{"query", "gasolina"}, {"type", "expense"}}),
              "{truncated: false, transactions: [{type: creditCharge, amount: 19.99, category: fuel, "
              "description: Gasolina, date: 2025-03-02}]}");
    // Sorting by amount puts the 19.99 charge of 2 March ahead of the 11.0 expense of 11 March.
    // Twelve rows match and two are returned, yet truncated stays false: a limit the caller asked
    // for does not set it.
    EXPECT_EQ(run("search_transactions",
                  {{"type", "expense"}, {"sort_by_amount_desc", true}, {"limit", 2}, {"date_from", "2025-03-01"},
                   {"date_to", "2025-03-31"}}),
              "{truncated: false, transactions: [{type: creditCharge, amount: 19.99, category: fuel, "
              "description: Gasolina, date: 2025-03-02}, {type: expense, amount: 11.0, category: food, "
              "description: Café 11, date: 2025-03-11}]}");
    // months_back 0 is today's window only: the February income is outside it.
    EXPECT_EQ(run("search_transactions", {{"query", "sueldo"}, {"months_back", 0}}),
              "{truncated: false, transactions: []}");
    // 2.2 is cut to 2, and two months back from 15 March reaches past 3 February, so the income is
    // found.
    EXPECT_NE(run("search_transactions", {{"query", "sueldo"}, {"months_back", 2.2}}).find("Sueldo"),
              std::string::npos);
}

}  // namespace
}  // namespace lumarest
