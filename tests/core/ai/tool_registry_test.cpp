/*
 * Pins what a model is told about the tools: their names, order, parameter schemas and description
 * texts, read from the registry that toolRegistryFor builds on the fixture's container. The first
 * test walks the registry against a table of names and serialized schemas and looks each name up
 * again with findTool. The second reads descriptions by position, so it depends on the order the
 * first one fixes.
 */
#include <gtest/gtest.h>

#include "application/ai/tools/container_tool_registry.h"
#include "application/ai/tools/tool_registry.h"
#include "support/ledger_fixture.h"

namespace lumarest {
namespace {

class ToolRegistryTest : public testing::LedgerTest {};

TEST_F(ToolRegistryTest, TenToolsInOrderWithTheirSchemasKeyOrderIncluded) {
    const auto& registry = toolRegistryFor(*container);
    // Schemas are compared as serialized text, so reordering two properties fails the test even
    // though the JSON would mean the same. Inside the raw strings \\d is JSON's own escaping: the
    // pattern a reader of the schema gets is ^\d{4}-\d{2}$.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"get_balance_overview", R"({"type":"object","properties":{}})"},
        {"get_monthly_summary", R"({"type":"object","properties":{"month":{"type":"string","pattern":"^\\d{4}-\\d{2}$"}}})"},
        {"get_category_spend",
         R"({"type":"object","properties":{"category":{"type":"string"},"month":{"type":"string","pattern":"^\\d{4}-\\d{2}$"}},"required":["category"]})"},
        {"get_recent_transactions", R"({"type":"object","properties":{"limit":{"type":"number"}}})"},
        {"get_debt_summary", R"({"type":"object","properties":{}})"},
        {"get_recurring_charges", R"({"type":"object","properties":{}})"},
        {"get_budget_status", R"({"type":"object","properties":{"month":{"type":"string","pattern":"^\\d{4}-\\d{2}$"}}})"},
        {"compare_months",
         R"({"type":"object","properties":{"month_a":{"type":"string","pattern":"^\\d{4}-\\d{2}$"},"month_b":{"type":"string","pattern":"^\\d{4}-\\d{2}$"}},"required":["month_a","month_b"]})"},
        {"get_transactions_detail",
         R"({"type":"object","properties":{"month":{"type":"string","pattern":"^\\d{4}-\\d{2}$"}}})"},
        {"search_transactions",
         R"({"type":"object","properties":{"query":{"type":"string"},"date_from":{"type":"string","pattern":"^\\d{4}-\\d{2}-\\d{2}$"},"date_to":{"type":"string","pattern":"^\\d{4}-\\d{2}-\\d{2}$"},"months_back":{"type":"number"},"type":{"type":"string","enum":["expense","income","creditCharge","creditPayment","transfer"]},"sort_by_amount_desc":{"type":"boolean"},"limit":{"type":"number"}}})"},
    };
    // Must be fatal: the loop indexes the registry by the table's size, and a shorter registry
    // would be read past its end.
    ASSERT_EQ(registry.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(registry[i]->name(), expected[i].first);
        EXPECT_EQ(registry[i]->parametersSchema().dump(), expected[i].second) << expected[i].first;
        // Lookup has to return the very entry held in the registry, not merely one of equal name.
        EXPECT_EQ(findTool(registry, expected[i].first), registry[i]);
    }
    // Names match case-sensitively, and a miss gives null instead of throwing.
    EXPECT_EQ(findTool(registry, "Get_balance_overview"), nullptr);
}

TEST_F(ToolRegistryTest, DescriptionsAreTheExactSpanishTexts) {
    const auto& registry = toolRegistryFor(*container);
    EXPECT_EQ(registry[0]->description(),
              "Retorna el balance total de las cuentas propias del usuario, junto con el detalle de cada cuenta y "
              "tarjeta de crédito. No tiene parámetros.");
    // Position 7 is compare_months; 8 and 9 below are get_transactions_detail and
    // search_transactions, checked only by fragments of their text.
    EXPECT_EQ(registry[7]->description(),
              "Compara el gasto de dos meses e indica la diferencia absoluta y porcentual. Args: { month_a: string "
              "YYYY-MM (requerido, mes actual), month_b: string YYYY-MM (requerido, mes a comparar) }.");
    EXPECT_TRUE(registry[8]->description().ends_with(
        "nunca inventes transacciones, montos o patrones que no estén en este resultado. Args: { month?: string "
        "YYYY-MM }."));
    EXPECT_NE(registry[8]->description().find("(\"gastos hormiga\")"), std::string::npos);
    EXPECT_TRUE(registry[9]->description().ends_with(
        "excluyendo efectivo/débito), sort_by_amount_desc?: boolean, limit?: number }."));
}

}  // namespace
}  // namespace lumarest
