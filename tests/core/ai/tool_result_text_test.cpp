/*
 * Fixes the plain-text form in which tool results are written out: formatDouble for numbers,
 * toolValueText for a nested value, and toolResultText for a whole result, success or error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "application/ai/tools/tool_result_text.h"

namespace lumarest {
namespace {

using Json = nlohmann::ordered_json;

// Fixed notation runs from 1e-6 up to but not including 1e21: 1e-6 gives 0.000001 while 9.99e-7
// keeps its exponent, and 1e20 is written out while 1e21 is not. Doubles near 9.2e16 lie 16 apart,
// so 92233720368547758.07 is stored as a neighbour whose shortest digits, padded with a zero, read
// 92233720368547760.0.
TEST(ToolResultText, DoublesAreShortestRoundTripWithAPointAndExponentsOutsideTheFixedRange) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1500, "1500.0"},     {19.99, "19.99"},          {0.05, "0.05"},   {1.0, "1.0"},
        {0.0, "0.0"},         {-0.0, "-0.0"},            {-12.5, "-12.5"}, {25.1, "25.1"},
        {0.1 + 0.2, "0.30000000000000004"},              {1e-6, "0.000001"}, {9.99e-7, "9.99e-7"},
        {1e-7, "1e-7"},       {1.5e-10, "1.5e-10"},      {1e20, "100000000000000000000.0"},
        {1e21, "1e+21"},      {1.23e25, "1.23e+25"},     {-1e21, "-1e+21"}, {92233720368547758.07, "92233720368547760.0"},
        {std::numeric_limits<double>::infinity(), "Infinity"}, {std::nan(""), "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatDouble(c.value), c.text) << c.text;
}

TEST(ToolResultText, MapsAndListsKeepInsertionOrderAndTextIsUnquoted) {
    Json data;
    data["budget"] = 500.0;
    data["spent"] = 125.5;
    data["percent_used"] = 25.1;
    data["is_over_budget"] = false;
    EXPECT_EQ(toolResultText(ToolResult::success(data)),
              "{budget: 500.0, spent: 125.5, percent_used: 25.1, is_over_budget: false}");

    // z goes in before a, so sorted keys would show. Quotes and commas inside text stay unescaped,
    // and the integer 3 gets no decimal point while the double 1.0 keeps one.
    Json nested;
    nested["z"] = Json::array({Json{{"name", "Café \"bueno\", sí"}, {"amount", 1.0}}, Json::object()});
    nested["a"] = Json::array();
    nested["by_category"] = Json::object();
    nested["n"] = nullptr;
    nested["i"] = 3;
    EXPECT_EQ(toolValueText(nested), "{z: [{name: Café \"bueno\", sí, amount: 1.0}, {}], a: [], by_category: {}, n: null, i: 3}");
}

TEST(ToolResultText, AnErrorIsPrefixed) {
    EXPECT_EQ(toolResultText(ToolResult::error("category es requerido")), "Error: category es requerido");
}

}  // namespace
}  // namespace lumarest
