#pragma once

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

std::optional<std::string> text(const nlohmann::ordered_json& arguments, std::string_view key);
// "2025-03" (and "2025-3", "2025-03-07": pieces after the second are ignored),
// as the first day of that month; the month is not range-checked.
std::optional<DateOnly> month(const nlohmann::ordered_json& arguments, std::string_view key);
// "2025-03-07" (no range check).
std::optional<DateOnly> date(const nlohmann::ordered_json& arguments, std::string_view key);
// Any JSON number, truncated toward zero; it must fit an int.
std::optional<int> integer(const nlohmann::ordered_json& arguments, std::string_view key);
// Absent means false.
bool flag(const nlohmann::ordered_json& arguments, std::string_view key);

}  // namespace tool_arguments

}  // namespace lumarest
