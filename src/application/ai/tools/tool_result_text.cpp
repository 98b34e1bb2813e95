/*
 * Writes tool results as the plain text the model reads. toolResultText picks between the error
 * and the data, and the data goes through appendValue, which walks nested maps and lists
 * recursively and appends to one shared string. Floating-point numbers take their own path through
 * formatDouble, which chooses between fixed and exponent form.
 */
#include "application/ai/tools/tool_result_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace lumarest {

namespace {

// Without a precision argument, to_chars writes the shortest digits that read back as the same
// double. The 64 characters suffice because formatDouble asks for fixed form only below 1e21 and
// from 1e-6 upward, or for zero.
std::string toChars(double value, std::chars_format format) {
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    return std::string(buffer.data(), end);
}

// "1.5e-07" -> "1.5e-7", "1e+21" stays.
std::string withoutExponentPadding(std::string text) {
    // Requires exponent form. In "1.5e-07" the e is at 3, the digits start at 5 and the first
    // non-zero one is at 6, so one character goes.
    const auto e = text.find('e');
    const auto digits = e + 2;  // past the sign
    auto firstNonZero = text.find_first_not_of('0', digits);
    if (firstNonZero == std::string::npos) firstNonZero = text.size() - 1;
    return text.erase(digits, firstNonZero - digits);
}

void appendValue(const nlohmann::ordered_json& value, std::string& out) {
    switch (value.type()) {
        case nlohmann::ordered_json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                if (!first) out += ", ";
                first = false;
                out += key;
                out += ": ";
                appendValue(member, out);
            }
            out += '}';
            break;
        }
        case nlohmann::ordered_json::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& element : value) {
                if (!first) out += ", ";
                first = false;
                appendValue(element, out);
            }
            out += ']';
            break;
        }
        case nlohmann::ordered_json::value_t::string: out += value.get_ref<const std::string&>(); break;
        case nlohmann::ordered_json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; break;
        case nlohmann::ordered_json::value_t::number_float: out += formatDouble(value.get<double>()); break;
        case nlohmann::ordered_json::value_t::number_integer: out += std::to_string(value.get<std::int64_t>()); break;
        case nlohmann::ordered_json::value_t::number_unsigned: out += std::to_string(value.get<std::uint64_t>()); break;
        // Null lands here, as does any JSON kind not listed above.
        default: out += "null"; break;
    }
}

}  // namespace

std::string formatDouble(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const double magnitude = std::fabs(value);
    // Zero is kept out of the small-number test, so it is written as "0.0".
    if (magnitude != 0 && (magnitude >= 1e21 || magnitude < 1e-6))
        return withoutExponentPadding(toChars(value, std::chars_format::scientific));
    std::string text = toChars(value, std::chars_format::fixed);
    // Whole numbers come out of to_chars without a point: 1500 gives "1500", then "1500.0".
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

std::string toolValueText(const nlohmann::ordered_json& value) {
    std::string out;
    appendValue(value, out);
    return out;
}

std::string toolResultText(const ToolResult& result) {
    return result.isError() ? "Error: " + result.error() : toolValueText(result.data());
}

}  // namespace lumarest
