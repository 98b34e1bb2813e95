#pragma once

namespace lumarest {

// How a bank writes a statement's text, amounts and dates.

// The text's encoding: banks write UTF-8, with or without a byte-order mark, or Windows-1252.
enum class TextEncoding { utf8, utf8WithBom, windows1252 };
// "UTF-8", "UTF-8 con BOM", "Windows-1252"
const char* encodingName(TextEncoding encoding);

// Which character separates the cents: the other one, spaces and apostrophes
// may group thousands.
enum class DecimalMark { point, comma };

// How a date with day and month in numbers reads: 07/03/2025 is 7 March
// (dayFirst) or 3 July (monthFirst). A date starting with a four-digit year
// reads year, month, day whatever the order.
enum class DateOrder { dayFirst, monthFirst, yearFirst };

}  // namespace lumarest
