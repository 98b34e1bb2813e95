#pragma once

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "domain/value_objects/date_only.h"

namespace lumarest {

// The model's arguments could not be read: a value of the wrong JSON type, a
// malformed month or date, a number out of range. what() is a Spanish message.
class ToolArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Readers of one argument of a tool call. `arguments` is the call's JSON
// object; an absent key and a JSON null both mean "not given". Each throws
// ToolArgumentError when the value is there but unusable.
namespace tool_arguments {

// The whole numbers an argument may take, both ends included.
struct IntegerRange {
    int min;
    int max;
};

// A number of rows: zero keeps none.
inline constexpr IntegerRange kLimitRange{0, std::numeric_limits<int>::max()};
// Months back from today: at most the 10,000 years a YYYY date can name.
inline constexpr IntegerRange kMonthsBackRange{0, 120'000};

std::optional<std::string> text(const nlohmann::ordered_json& arguments, std::string_view key);
// "2025-03" (and "2025-3", "2025-03-07": pieces after the second are ignored),
// as the first day of that month. The month is not checked against the
// calendar ("2025-13" names a month no transaction falls in), but the year and
// month must fit the four and two digits of YYYY-MM, so that no month
// arithmetic downstream can overflow.
std::optional<DateOnly> month(const nlohmann::ordered_json& arguments, std::string_view key);
// "2025-03-07"; not checked against the calendar, but within the digits of YYYY-MM-DD.
std::optional<DateOnly> date(const nlohmann::ordered_json& arguments, std::string_view key);
// Any JSON number, truncated toward zero; it must lie within `range`.
std::optional<int> integer(const nlohmann::ordered_json& arguments, std::string_view key, IntegerRange range);
// Absent means false.
bool flag(const nlohmann::ordered_json& arguments, std::string_view key);

}  // namespace tool_arguments

}  // namespace lumarest
