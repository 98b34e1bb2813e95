#include "application/ai/tools/tool_arguments.h"

#include <charconv>
#include <cmath>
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

[[noreturn]] void wrongType(std::string_view key, std::string_view expected) {
    throw ToolArgumentError("Argumento inválido: " + std::string(key) + " debe ser " + std::string(expected) + ".");
}

std::optional<int> decimalInteger(std::string_view piece) {
    int value = 0;
    const auto* end = piece.data() + piece.size();
    const auto [ptr, ec] = std::from_chars(piece.data(), end, value);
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
    const auto dash = whole.find('-');
    const auto rest = dash == std::string_view::npos ? std::string_view() : whole.substr(dash + 1);
    const auto year = decimalInteger(whole.substr(0, dash));
    const auto monthNumber = dash == std::string_view::npos ? std::nullopt : decimalInteger(rest.substr(0, rest.find('-')));
    if (!year || !monthNumber)
        throw ToolArgumentError("Mes inválido en " + std::string(key) + ": \"" + *given + "\" (se espera YYYY-MM).");
    return DateOnly(*year, *monthNumber, 1);
}

std::optional<DateOnly> date(const Json& arguments, std::string_view key) {
    const auto given = text(arguments, key);
    if (!given) return std::nullopt;
    try {
        return DateOnly::parse(*given);
    } catch (const DateParseError&) {
        throw ToolArgumentError("Fecha inválida en " + std::string(key) + ": \"" + *given +
                                "\" (se espera YYYY-MM-DD).");
    }
}

std::optional<int> integer(const Json& arguments, std::string_view key) {
    const Json* value = find(arguments, key);
    if (!value) return std::nullopt;
    if (!value->is_number()) wrongType(key, "un número");
    if (value->is_number_integer()) {
        // Signed and unsigned JSON integers both land here.
        if (value->is_number_unsigned()) {
            const auto n = value->get<std::uint64_t>();
            if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
        } else {
            const auto n = value->get<std::int64_t>();
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
        }
    } else {
        const double truncated = std::trunc(value->get<double>());
        if (truncated >= std::numeric_limits<int>::min() && truncated <= std::numeric_limits<int>::max())
            return static_cast<int>(truncated);
    }
    throw ToolArgumentError("Argumento inválido: " + std::string(key) + " está fuera de rango.");
}

bool flag(const Json& arguments, std::string_view key) {
    const Json* value = find(arguments, key);
    if (!value) return false;
    if (!value->is_boolean()) wrongType(key, "un booleano");
    return value->get<bool>();
}

}  // namespace lumarest::tool_arguments
