/*
 * Turns typed text into a number, an amount, a day or nothing, with no partial results: trailing
 * characters make the whole text fail. The number parsers trim, take off one sign themselves and
 * leave the digits to std::from_chars, which must consume all that remains. Amounts build on the
 * decimal parser, while dates are neither trimmed nor signed.
 */
#include "domain/usecases/common/typed_input.h"

#include <charconv>
#include <cmath>

#include "domain/usecases/common/text.h"

namespace lumarest {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Drops one leading sign; tells whether it was a minus.
bool takeSign(std::string_view& text) {
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

}  // namespace

std::optional<double> parseTypedDecimal(std::string_view text) {
    text = trimmedText(text);
    const bool negative = takeSign(text);
    const auto point = text.find('.');
    const auto whole = text.substr(0, point);
    // A second point stays in the fraction and fails the digit test, so "1.2.3" is refused.
    const auto fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const auto allDigits = [](std::string_view s) {
        for (char c : s)
            if (!isDigit(c)) return false;
        return true;
    };
    // One side of the point may be empty but not both, which refuses "", "-" and ".".
    if (whole.empty() && fraction.empty()) return std::nullopt;
    // std::from_chars alone would accept "1e3", "inf" and a second minus, so only digits may reach
    // it.
    if (!allDigits(whole) || !allDigits(fraction)) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

std::optional<Money> parseTypedAmount(std::string_view text) {
    const auto dollars = parseTypedDecimal(text);
    // The range is checked before the conversion, so Money::fromDouble receives only finite
    // dollars within the limit.
    if (!dollars || !std::isfinite(*dollars) || std::fabs(*dollars) > kMaxTypedDollars) return std::nullopt;
    return Money::fromDouble(*dollars);
}

std::optional<int> parseTypedInteger(std::string_view text) {
    text = trimmedText(text);
    const bool negative = takeSign(text);
    // Without the digit test, "+-3" would pass, since std::from_chars reads a minus of its own.
    if (text.empty() || !isDigit(text.front())) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

std::optional<DateOnly> parseTypedDate(std::string_view text) {
    // The length test must come first: the fixed positions read here and below exist only in a
    // text of ten characters.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigit(text[i])) return std::nullopt;
    const DateOnly date = DateOnly::parse(text);
    if (date.year() < kEarliestTypedYear || date.month() < 1 || date.month() > 12) return std::nullopt;
    // The month is already known to be 1 to 12 when daysInMonth is asked for its length.
    if (date.day() < 1 || date.day() > DateOnly::daysInMonth(date.year(), date.month())) return std::nullopt;
    return date;
}

}  // namespace lumarest
