#pragma once

// Amounts and dates as banks write them in statements. Amounts become whole
// cents straight from their digits, never through floating point.

#include <optional>
#include <string_view>
#include <vector>

#include "domain/usecases/import/statement_formats.h"
#include "domain/value_objects/date_only.h"
#include "domain/value_objects/money.h"

namespace lumarest {

// "1.234,56", "-12.50", "(12.50)", "12.50-", "$ 1,234.56", "USD -3", "7,5",
// "1 234,56", "12.50 DR" (a debit), "12.50 CR". Thousands separators must
// group by three; more than two decimals are accepted only when the extra
// ones are zeros. Nothing when the text is not such an amount, or exceeds
// a trillion dollars.
std::optional<Money> parseStatementAmount(std::string_view text, DecimalMark mark);

// "2025-03-07", "07/03/2025", "7/3/25", "3/7'25" (QIF: the apostrophe means
// the 2000s), "07.03.2025", "20250307", "07-mar-2025", "Mar 7, 2025", with or
// without a time after it. Two-digit years run from 1970 to 2069. Nothing
// when the text is not a real calendar day from the year 1000 to 9999.
std::optional<DateOnly> parseStatementDate(std::string_view text, DateOrder order);

// The decimal mark most of the amounts show (the last "." or "," before one
// or two digits, or the one of two that comes last); `fallback` when none tells.
DecimalMark guessDecimalMark(const std::vector<std::string_view>& amounts, DecimalMark fallback);

// dayFirst when some date has a first number above 12, monthFirst when some
// has a second one above 12 (the more common wins), yearFirst when every
// date starts with its year; `fallback` when none tells.
DateOrder guessDateOrder(const std::vector<std::string_view>& dates, DateOrder fallback);

// Whether the text reads as an amount with either mark, or as a date in any order.
bool looksLikeAmount(std::string_view text);
bool looksLikeDate(std::string_view text);

}  // namespace lumarest
