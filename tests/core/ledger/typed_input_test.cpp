// Reading typed amounts and counts, and trimming, as the forms do.

#include <gtest/gtest.h>

#include "domain/usecases/common/text.h"
#include "domain/usecases/common/typed_input.h"

namespace lumarest {
namespace {

TEST(TypedInput, AmountsUseAPointAndRefuseEverythingElse) {
    const struct {
        const char* text;
        std::optional<std::int64_t> cents;
    } cases[] = {
        {"12.5", 1250},   {" 12.50 ", 1250}, {"0", 0},          {"-5", -500},         {"+7.", 700},
        {".5", 50},       {"1.005", 100},    {"0.125", 13},     {"999999999999.99", 99999999999999},
        {"12,50", {}},    {"abc", {}},       {"", {}},          {"  ", {}},           {"1e3", {}},
        {"nan", {}},      {"inf", {}},       {"-", {}},         {".", {}},            {"1.2.3", {}},
        {"0x10", {}},     {"--5", {}},       {"5 5", {}},       {"1000000000000.01", {}},
        {"99999999999999999999999", {}},     {"\u00A012.5\u3000", 1250},
    };
    for (const auto& k : cases) {
        const auto amount = parseTypedAmount(k.text);
        EXPECT_EQ(amount ? std::optional(amount->cents()) : std::nullopt, k.cents) << "\"" << k.text << "\"";
    }
}

TEST(TypedInput, IntegersAreWholeNumbersThatFitAnInt) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"3", 3}, {" -3 ", -3}, {"+3", 3}, {"0", 0}, {"3.0", {}}, {"x", {}}, {"", {}}, {"99999999999", {}}, {"- 3", {}},
    };
    for (const auto& k : cases) EXPECT_EQ(parseTypedInteger(k.text), k.value) << "\"" << k.text << "\"";
}

TEST(Text, TrimmingRemovesUnicodeWhiteSpaceAtBothEnds) {
    EXPECT_EQ(trimmedText("  Ahorros \t\n"), "Ahorros");
    EXPECT_EQ(trimmedText("\u00A0\u2003Café\u3000\uFEFF"), "Café");
    EXPECT_EQ(trimmedText("a  b"), "a  b");
    EXPECT_EQ(trimmedText("🍔"), "🍔");
    EXPECT_EQ(trimmedText("ñ "), "ñ");
    EXPECT_TRUE(isBlank(""));
    EXPECT_TRUE(isBlank("\u2028 \u00A0"));
    EXPECT_FALSE(isBlank("\u200B")) << "a zero-width space is not white space";
    EXPECT_EQ(trimmedText("\xC3"), "\xC3") << "a broken sequence is kept, not read past";
    EXPECT_EQ(trimmedText(" \x80"), "\x80");
}

}  // namespace
}  // namespace lumarest
