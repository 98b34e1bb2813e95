#pragma once

// Numbers as the forms read what the user typed: surrounding spaces ignored, a
// point as the decimal separator. Anything else (a comma, an exponent, "nan",
// "inf", words) is not a number.

#include <optional>
#include <string_view>

#include "domain/value_objects/date_only.h"
#include "domain/value_objects/money.h"

namespace lumarest {

// The largest amount a form accepts, in either sign: far beyond any real
// balance, and small enough that sums of many such amounts stay exact in cents.
inline constexpr double kMaxTypedDollars = 1e12;

// "12.5", "-3", ".5", "+7." are numbers; "12,50", "1e3", "" are not.
std::optional<double> parseTypedDecimal(std::string_view text);

// A typed number of dollars converted to cents (halves away from zero); nothing
// when the text is not a finite number of at most kMaxTypedDollars.
std::optional<Money> parseTypedAmount(std::string_view text);

// "3", "-3", "+3"; nothing for "3.0", "x" or a number outside int.
std::optional<int> parseTypedInteger(std::string_view text);

// Stored dates are compared as text, which orders them only while every year
// has four digits: "999-03-01" would sort after "2025-01-01".
inline constexpr int kEarliestTypedYear = 1000;

// "2025-03-07": a four-digit year from kEarliestTypedYear, two-digit month and
// day, a real calendar day; nothing for "2025-3-7", "2025-02-29" or "0999-03-01".
std::optional<DateOnly> parseTypedDate(std::string_view text);

}  // namespace lumarest
