// Reading typed amounts and counts, and trimming, as the forms do.

#include <gtest/gtest.h>

#include "domain/usecases/common/text.h"
#include "domain/usecases/common/typed_input.h"

namespace lumarest {
namespace {

TEST(TypedInput, AmountsUseAPointAndRefuseEverythingElse) {
    // Cents are rounded, not cut: 0.125 is exact in binary and gives 13, while the nearest double
    // to 1.005 lies just below it and gives 100. An empty optional means refused, which is
    // different from a readable 0. Signs pass here, so rejecting negative amounts is up to the
    // caller. Outer white space is dropped, Unicode kinds included, but "5 5" is refused.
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
    // Outer spaces are dropped, but not one between sign and digit, and "3.0" is refused although
    // its value is whole. 99999999999 is past the range of a 32-bit int and must be refused, not
    // wrapped.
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
    // The space goes, but the stray continuation byte after it is not white space and stays.
    EXPECT_EQ(trimmedText(" \x80"), "\x80");
}

TEST(TypedInput, DatesAreRealDaysWithAFourDigitYearFrom1000) {
    // "0999-03-01" is a real day refused for its year, and 2024-02-29 passes where 2025-02-29 does
    // not. "+025-03-07" has the right length and dashes, so the year must be checked for digits
    // too. Unlike amounts, a date is not trimmed: one trailing space refuses it.
    const struct {
        const char* text;
        std::optional<DateOnly> date;
    } cases[] = {
        {"2025-03-07", DateOnly(2025, 3, 7)}, {"1000-01-01", DateOnly(1000, 1, 1)}, {"2024-02-29", DateOnly(2024, 2, 29)},
        {"9999-12-31", DateOnly(9999, 12, 31)}, {"0999-03-01", {}}, {"0000-01-01", {}},  {"2025-02-29", {}},
        {"2025-13-01", {}},  {"2025-00-10", {}},  {"2025-04-31", {}},  {"2025-3-7", {}},  {"+025-03-07", {}},
        {"2025-03-07 ", {}}, {"2025/03/07", {}},  {"", {}},
    };
    for (const auto& k : cases) EXPECT_EQ(parseTypedDate(k.text), k.date) << "\"" << k.text << "\"";
}

TEST(Text, Utf8IsCheckedStrictly) {
    const struct {
        // A std::string rather than a char pointer, so that the case with U+0000 can give its
        // length of 3; built from the bare literal it would end at "a".
        std::string text;
        bool valid;
    } cases[] = {
        {"", true},
        {"Café ☕ 🍔", true},
        {"\x7f", true},
        {"\xc2\x80", true},                 // U+0080, the first two-byte code point
        {"\xef\xbf\xbf", true},             // U+FFFF
        {"\xf0\x90\x80\x80", true},         // U+10000
        {"\xf4\x8f\xbf\xbf", true},         // U+10FFFF, the last
        {std::string("a\0b", 3), true},     // U+0000 is a code point like any other
        {"caf\xe9", false},                 // Latin-1
        {"\x80", false},                    // continuation byte alone
        {"\xc3", false},                    // cut short at the end
        {"\xc3 ", false},                   // cut short in the middle
        {"\xe2\x82", false},
        {"\xf0\x9f\x8d", false},
        {"\xc0\xaf", false},                // overlong "/"
        {"\xc1\xbf", false},
        {"\xe0\x80\xaf", false},            // overlong, three bytes
        {"\xf0\x80\x80\xaf", false},        // overlong, four bytes
        {"\xed\xa0\x80", false},            // U+D800, a surrogate
        {"\xed\xbf\xbf", false},            // U+DFFF
        {"\xf4\x90\x80\x80", false},        // U+110000
        {"\xf5\x80\x80\x80", false},
        {"\xf8\x88\x80\x80\x80", false},    // the old five-byte form
        {"\xfe", false},
        {"\xff", false},
    };
    for (const auto& k : cases) {
        ::testing::Message bytes;
        // Malformed text may not print, so the bytes are shown in hex. unsigned char keeps 0xE9 as
        // e9 instead of a sign-extended negative number.
        for (unsigned char c : k.text) bytes << std::hex << int(c) << " ";
        EXPECT_EQ(isValidUtf8(k.text), k.valid) << bytes;
    }
}

TEST(Text, MalformedBytesAreShownAsReplacementCharacters) {
    EXPECT_EQ(withMalformedUtf8Replaced("caf\xe9"), "caf\uFFFD");
    // One replacement for each bad byte, not one for the sequence: the two bytes of the overlong
    // form give two, the three of the surrogate below give three.
    EXPECT_EQ(withMalformedUtf8Replaced("\xc0\xaf!"), "\uFFFD\uFFFD!");
    EXPECT_EQ(withMalformedUtf8Replaced("\xed\xa0\x80"), "\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(withMalformedUtf8Replaced("Café ☕ \uFFFD"), "Café ☕ \uFFFD") << "well-formed text is kept as it is";
    EXPECT_EQ(withMalformedUtf8Replaced(""), "");
}

}  // namespace
}  // namespace lumarest
