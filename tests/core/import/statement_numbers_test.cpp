// Amounts and dates as statements write them: exact cents from the digits,
// every common form, and nothing for what is not an amount or a real day.

#include <gtest/gtest.h>

#include "data/import/statement_numbers.h"

namespace lumarest::testing {
namespace {

// Runs tables of statement texts through parseStatementAmount and parseStatementDate, then checks
// the two functions that guess a column's decimal mark and date order. Each table row holds the
// text, the convention it is read under and the expected value, with an empty optional where the
// parser must refuse. The guessing functions take several values at once plus a fallback, which
// they return when the values settle nothing.
struct AmountCase {
    const char* text;
    // The mark before the cents. The other of the two marks may then only group thousands.
    DecimalMark mark;
    // Signed cents, or nullopt when the text must be refused.
    std::optional<std::int64_t> cents;
};

TEST(StatementAmountTest, ReadsEveryBankFormToExactCents) {
    // With a comma mark, "1.234,56" drops the grouping dot and gives 1234 * 100 + 56 = 123456
    // cents, and a single decimal digit counts as tens of cents, so ",8" adds 80. A third decimal
    // passes only when it loses nothing: "19.990" is 1999 cents, but "12.345" is refused.
    // Parentheses, a trailing minus and DR each make the amount negative, while CR leaves it
    // positive.
    const AmountCase cases[] = {
        {"12.50", DecimalMark::point, 1250},
        {"-12.50", DecimalMark::point, -1250},
        {"+3", DecimalMark::point, 300},
        {".5", DecimalMark::point, 50},
        {"1,234.56", DecimalMark::point, 123456},
        {"1.234,56", DecimalMark::comma, 123456},
        {"-1.234.567,8", DecimalMark::comma, -123456780},
        {"1 234,56", DecimalMark::comma, 123456},
        {"1\u00A0234,56", DecimalMark::comma, 123456},
        {"1'234.56", DecimalMark::point, 123456},
        {"(12.50)", DecimalMark::point, -1250},
        {"($1,250.00)", DecimalMark::point, -125000},
        {"12.50-", DecimalMark::point, -1250},
        {"$ 1,234.56", DecimalMark::point, 123456},
        {"-$12.50", DecimalMark::point, -1250},
        {"$-12.50", DecimalMark::point, -1250},
        {"USD -3.00", DecimalMark::point, -300},
        {"12,50 \u20AC", DecimalMark::comma, 1250},
        {"\u2212" "7,5", DecimalMark::comma, -750},
        {"12.50 DR", DecimalMark::point, -1250},
        {"12.50CR", DecimalMark::point, 1250},
        {"0.10", DecimalMark::point, 10},  // through a double this is 0.1000000000000000055...
        {"19.990", DecimalMark::point, 1999},
        {"999999999999.99", DecimalMark::point, 99999999999999},
        // Refused: the wrong mark, bad grouping, extra cents, words, two signs.
        {"12.50", DecimalMark::comma, std::nullopt},
        {"12,50", DecimalMark::point, std::nullopt},
        {"1234.56", DecimalMark::comma, std::nullopt},
        {"1,23.45", DecimalMark::point, std::nullopt},
        {"12.345", DecimalMark::point, std::nullopt},
        {"1.2.3", DecimalMark::point, std::nullopt},
        {"12.", DecimalMark::point, std::nullopt},
        {"", DecimalMark::point, std::nullopt},
        {"-", DecimalMark::point, std::nullopt},
        {"abc", DecimalMark::point, std::nullopt},
        {"1e3", DecimalMark::point, std::nullopt},
        {"--5", DecimalMark::point, std::nullopt},
        {"(-5)", DecimalMark::point, std::nullopt},
        {"5 6", DecimalMark::point, std::nullopt},
        {"1000000000001", DecimalMark::point, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto amount = parseStatementAmount(c.text, c.mark);
        // Stops the test at the first text wrongly taken or refused, which also keeps the read of
        // the amount below from touching an empty optional.
        ASSERT_EQ(amount.has_value(), c.cents.has_value()) << c.text;
        if (c.cents) {
            EXPECT_EQ(amount->cents(), *c.cents) << c.text;
        }
    }
}

struct DateCase {
    const char* text;
    // Matters only when the text leaves day and month open; a leading four-digit year or a month
    // name overrides it.
    DateOrder order;
    // Left as nullopt for texts that must not give a date.
    std::optional<DateOnly> date;
};

TEST(StatementDateTest, ReadsEveryBankFormAndOnlyRealDays) {
    // "07/03/2025" is 7 March or 3 July depending on the order, while "2025/3/7" stays 7 March
    // even under monthFirst. Two-digit years land in either century: 25 gives 2025 and 97 gives
    // 1997. A time after the date is ignored and one trailing slash is tolerated, but a fourth
    // number is refused. 29 February passes in 2024 and fails in 2025.
    const DateCase cases[] = {
        {"2025-03-07", DateOrder::dayFirst, DateOnly(2025, 3, 7)},
        {"2025/3/7", DateOrder::monthFirst, DateOnly(2025, 3, 7)},
        {"07/03/2025", DateOrder::dayFirst, DateOnly(2025, 3, 7)},
        {"07/03/2025", DateOrder::monthFirst, DateOnly(2025, 7, 3)},
        {"7.3.25", DateOrder::dayFirst, DateOnly(2025, 3, 7)},
        {"07-03-1999", DateOrder::dayFirst, DateOnly(1999, 3, 7)},
        {"3/7/97", DateOrder::monthFirst, DateOnly(1997, 3, 7)},
        {"3/7'25", DateOrder::monthFirst, DateOnly(2025, 3, 7)},
        {" 3/ 7'05", DateOrder::monthFirst, DateOnly(2005, 3, 7)},
        {"20250307", DateOrder::dayFirst, DateOnly(2025, 3, 7)},
        {"07032025", DateOrder::dayFirst, DateOnly(2025, 3, 7)},
        {"07-mar-2025", DateOrder::monthFirst, DateOnly(2025, 3, 7)},
        {"7 Ene 2025", DateOrder::dayFirst, DateOnly(2025, 1, 7)},
        {"Mar 7, 2025", DateOrder::dayFirst, DateOnly(2025, 3, 7)},
        {"2025-sept-30", DateOrder::dayFirst, DateOnly(2025, 9, 30)},
        {"07/03/2025 10:15", DateOrder::dayFirst, DateOnly(2025, 3, 7)},
        {"2025-03-07T23:59:59Z", DateOrder::dayFirst, DateOnly(2025, 3, 7)},
        {"29/02/2024", DateOrder::dayFirst, DateOnly(2024, 2, 29)},
        {"29/02/2025", DateOrder::dayFirst, std::nullopt},
        {"31/04/2025", DateOrder::dayFirst, std::nullopt},
        {"13/13/2025", DateOrder::dayFirst, std::nullopt},
        {"0999-01-01", DateOrder::dayFirst, std::nullopt},
        {"2025-03", DateOrder::dayFirst, std::nullopt},
        {"2025-03-07-01", DateOrder::dayFirst, std::nullopt},
        {"7/3/2025/", DateOrder::dayFirst, DateOnly(2025, 3, 7)},
        {"07/foo/2025", DateOrder::dayFirst, std::nullopt},
        {"hoy", DateOrder::dayFirst, std::nullopt},
        {"12.50", DateOrder::dayFirst, std::nullopt},
        {"", DateOrder::dayFirst, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto date = parseStatementDate(c.text, c.order);
        // Presence is compared first because the dates are dereferenced below.
        ASSERT_EQ(date.has_value(), c.date.has_value()) << c.text;
        if (c.date) {
            EXPECT_EQ(*date, *c.date) << c.text;
        }
    }
}

TEST(StatementNumbersTest, GuessesTheMarkAndOrderFromWhatTheValuesShow) {
    using V = std::vector<std::string_view>;
    // Both marks appear in "1.500,00" with the comma last, which makes the comma the decimal mark
    // against the fallback of point.
    EXPECT_EQ(guessDecimalMark(V{"-3,50", "1.500,00", "12"}, DecimalMark::point), DecimalMark::comma);
    EXPECT_EQ(guessDecimalMark(V{"1,234.56", "-4.2"}, DecimalMark::comma), DecimalMark::point);
    EXPECT_EQ(guessDecimalMark(V{"1,234,567"}, DecimalMark::comma), DecimalMark::point) << "a repeated comma groups";
    // "1,234" could be 1234 or 1.234 and "17" has no mark, so the fallback comes back.
    EXPECT_EQ(guessDecimalMark(V{"1,234", "17"}, DecimalMark::comma), DecimalMark::comma) << "nothing tells";
    // An empty column is valid input and also gives the fallback.
    EXPECT_EQ(guessDecimalMark(V{}, DecimalMark::point), DecimalMark::point);

    // 25 cannot be a month, so the second value decides for the whole column and the ambiguous
    // first one follows it.
    EXPECT_EQ(guessDateOrder(V{"01/02/2025", "25/02/2025"}, DateOrder::monthFirst), DateOrder::dayFirst);
    // Here 25 stands in second place, which makes the first number the month.
    EXPECT_EQ(guessDateOrder(V{"01/02/2025", "02/25/2025"}, DateOrder::dayFirst), DateOrder::monthFirst);
    // A leading four-digit year gives yearFirst, an answer that was not the fallback.
    EXPECT_EQ(guessDateOrder(V{"2025-01-02", "2025-02-25"}, DateOrder::dayFirst), DateOrder::yearFirst);
    // No number exceeds 12, so either reading works and the fallback stands.
    EXPECT_EQ(guessDateOrder(V{"01/02/2025", "03/04/2025"}, DateOrder::monthFirst), DateOrder::monthFirst);
}

}  // namespace
}  // namespace lumarest::testing
