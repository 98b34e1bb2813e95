/*
 * Reads single arguments out of a tool call's JSON object and turns them into C++ values. Every
 * reader starts at find, directly or through text, so an absent key and a null look the same to
 * all of them. A value that is present must then have the right JSON type and fit its limits, or a
 * ToolArgumentError with a Spanish message naming the key is thrown. Nothing is stored between
 * calls, so the readers can run in any order.
 */
#include "application/ai/tools/tool_arguments.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lumarest::tool_arguments {

namespace {

using Json = nlohmann::ordered_json;

// The value under `key`, or nothing when absent or null.
const Json* find(const Json& arguments, std::string_view key) {
    const auto it = arguments.find(key);
    if (it == arguments.end() || it->is_null()) return nullptr;
    return &*it;
}

// Callers read the value straight after their type check and rely on this never returning.
[[noreturn]] void wrongType(std::string_view key, std::string_view expected) {
    throw ToolArgumentError("Argumento inválido: " + std::string(key) + " debe ser " + std::string(expected) + ".");
}

// What the digits of YYYY-MM-DD can say.
constexpr int kLastYear = 9999;
constexpr int kLastMonthOrDay = 99;

bool fitsDateDigits(const DateOnly& date) {
    return date.year() <= kLastYear && date.month() <= kLastMonthOrDay && date.day() <= kLastMonthOrDay;
}

// A JSON number truncated toward zero, when it lies within `range`. It is
// compared as the number it is, so no conversion can overflow first.
std::optional<int> truncatedWithin(const Json& number, IntegerRange range) {
    // Generic, so that 64-bit integers and doubles are compared in their own type, before any
    // narrowing to int.
    const auto within = [&](auto n) { return n >= range.min && n <= range.max; };
    if (number.is_number_unsigned()) {
        const auto n = number.get<std::uint64_t>();
        // The first test guards the cast in the second: 3000000000 exceeds the largest int and is
        // rejected before it could be narrowed.
        if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) || !within(static_cast<int>(n)))
            return std::nullopt;
        return static_cast<int>(n);
    }
    // nlohmann's is_number_integer is also true for unsigned values, so this branch must stay
    // after the unsigned one.
    if (number.is_number_integer()) {
        const auto n = number.get<std::int64_t>();
        return within(n) ? std::optional(static_cast<int>(n)) : std::nullopt;
    }
    // With a minimum of 0, 2.9 gives 2 and -0.5 gives 0, since truncation comes before the
    // comparison. A NaN fails both comparisons and is rejected too.
    const double n = std::trunc(number.get<double>());  // an infinity is never within
    return within(n) ? std::optional(static_cast<int>(n)) : std::nullopt;
}

std::optional<int> decimalInteger(std::string_view piece) {
    int value = 0;
    const auto* end = piece.data() + piece.size();
    const auto [ptr, ec] = std::from_chars(piece.data(), end, value);
    // from_chars stops at the first character it can't use, so the end check is what refuses
    // "12a".
    if (piece.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> text(const Json& arguments, std::string_view key) {
    const Json* value = find(arguments, key);
    if (!value) return std::nullopt;
    if (!value->is_string()) wrongType(key, "un texto");
    return value->get<std::string>();
}

std::optional<DateOnly> month(const Json& arguments, std::string_view key) {
    const auto given = text(arguments, key);
    if (!given) return std::nullopt;
    const std::string_view whole = *given;
    // For "2025-3-07" the first dash is at 4, the rest is "3-07" and its first piece is "3",
    // giving 1 March 2025. Cutting at dashes also means that no minus sign reaches decimalInteger.
    const auto dash = whole.find('-');
    const auto rest = dash == std::string_view::npos ? std::string_view() : whole.substr(dash + 1);
    const auto year = decimalInteger(whole.substr(0, dash));
    const auto monthNumber = dash == std::string_view::npos ? std::nullopt : decimalInteger(rest.substr(0, rest.find('-')));
    if (!year || !monthNumber || !fitsDateDigits(DateOnly(*year, *monthNumber, 1)))
        throw ToolArgumentError("Mes inválido en " + std::string(key) + ": \"" + *given + "\" (se espera YYYY-MM).");
    return DateOnly(*year, *monthNumber, 1);
}

std::optional<DateOnly> date(const Json& arguments, std::string_view key) {
    const auto given = text(arguments, key);
    if (!given) return std::nullopt;
    std::optional<DateOnly> parsed;
    try {
        parsed = DateOnly::parse(*given);
    } catch (const DateParseError&) {
    }
    // A text that can't be parsed and a date too wide for YYYY-MM-DD end in the same message,
    // which is why the parse error above is swallowed.
    if (!parsed || !fitsDateDigits(*parsed))
        throw ToolArgumentError("Fecha inválida en " + std::string(key) + ": \"" + *given + "\" (se espera YYYY-MM-DD).");
    return parsed;
}

std::optional<int> integer(const Json& arguments, std::string_view key, IntegerRange range) {
    const Json* value = find(arguments, key);
    if (!value) return std::nullopt;
    if (!value->is_number()) wrongType(key, "un número");
    if (const auto whole = truncatedWithin(*value, range)) return whole;
    throw ToolArgumentError("Argumento inválido: " + std::string(key) + " debe estar entre " + std::to_string(range.min) +
                            " y " + std::to_string(range.max) + ".");
}

bool flag(const Json& arguments, std::string_view key) {
    const Json* value = find(arguments, key);
    if (!value) return false;
    if (!value->is_boolean()) wrongType(key, "un booleano");
    return value->get<bool>();
}

}  // namespace lumarest::tool_arguments
