/*
 * Turns the amounts and dates of bank statements into Money and DateOnly, and guesses from sample
 * texts which decimal mark or date order they use. An amount goes through numericCore, which takes
 * off sign and currency, and parseStatementAmount then reads the bare digits under a given mark. A
 * date is cut into numbers and words by dateParts, and parseStatementDate decides which is year,
 * month and day. The guessers start from the same two steps, so a text that cannot be split casts
 * no vote for a mark, or for day or month first. No state is shared, and unreadable text gives
 * nullopt, not an exception.
 */
#include "data/import/statement_numbers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "data/import/statement_text.h"
#include "domain/usecases/common/text.h"
#include "domain/usecases/common/typed_input.h"

namespace lumarest {
namespace {

// parseStatementAmount compares against this after each digit, so the running value stays far
// inside 64 bits even after the next step's times ten and the final conversion to cents.
constexpr std::int64_t kMaxWholeDollars = 1000000000000;  // a trillion, as the forms allow

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The first prefix that matches wins, and `length` is written only on a match: numericCore relies
// on its n staying 0 otherwise.
template <std::size_t N>
bool startsWithAny(std::string_view s, const std::array<std::string_view, N>& prefixes, std::size_t& length) {
    for (auto p : prefixes) {
        if (!s.starts_with(p)) continue;
        length = p.size();
        return true;
    }
    return false;
}
template <std::size_t N>
bool endsWithAny(std::string_view s, const std::array<std::string_view, N>& suffixes, std::size_t& length) {
    for (auto p : suffixes) {
        if (!s.ends_with(p)) continue;
        length = p.size();
        return true;
    }
    return false;
}

constexpr std::array<std::string_view, 2> kMinus = {"-", "\u2212"};
// "US$" must stand before "$": at the end of "12 US$" both match, and taking off the "$" alone
// would leave "US" behind and get the amount refused.
constexpr std::array<std::string_view, 4> kCurrencySymbols = {"US$", "$", "\u20AC", "\u00A3"};

// Three capital letters (USD, EUR) at one end of an amount.
bool isCurrencyCode(std::string_view s) {
    return s.size() == 3 && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The digits and separators of an amount, with its sign: a leading or
// trailing minus, parentheses, or a DR/CR mark, and a currency symbol or code
// at either end, taken off.
struct NumericCore {
    std::string text;  // digits, '.', ',', '\'' and ' ' (every kind of space)
    bool negative = false;
};

// 3 when `s` starts with a currency code followed by no letter, else 0.
std::size_t currencyCodeAtStart(std::string_view s) {
    // The size test comes first because s[3] is read. "USD3" gives 3, while a bare "USD" and
    // "USDX" give 0.
    return s.size() > 3 && isCurrencyCode(s.substr(0, 3)) && !isAsciiLetter(s[3]) ? 3 : 0;
}
std::size_t currencyCodeAtEnd(std::string_view s) {
    return s.size() > 3 && isCurrencyCode(s.substr(s.size() - 3)) && !isAsciiLetter(s[s.size() - 4]) ? 3 : 0;
}

// Works from the outside in: parentheses, then DR/CR, then marks at the start, then marks at the
// end. Once signed_ or currency is set, a second mark of that kind stays in the text and fails the
// character check below, so "(-5)" and "-5-" give nullopt.
std::optional<NumericCore> numericCore(std::string_view text) {
    std::string_view s = trimmedText(text);
    bool negative = false, signed_ = false, currency = false;
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        negative = signed_ = true;
        s = trimmedText(s.substr(1, s.size() - 2));
    }
    // The letter test keeps "500 IDR" from reading as a debit: the "DR" there follows an "I", so
    // the text goes on to the loops below, where IDR comes off as a currency code.
    if (!signed_ && s.size() > 2 && (s.ends_with("DR") || s.ends_with("CR")) && !isAsciiLetter(s[s.size() - 3])) {
        negative = s.ends_with("DR");
        signed_ = true;
        s = trimmedText(s.substr(0, s.size() - 2));
    }
    // One sign and one currency mark at most, at either end, in any order.
    while (!s.empty()) {
        std::size_t n = 0;
        if (!signed_ && startsWithAny(s, kMinus, n)) {
            negative = signed_ = true;
        } else if (!signed_ && s.front() == '+') {
            signed_ = true;
            n = 1;
        } else if (!currency && (startsWithAny(s, kCurrencySymbols, n) || (n = currencyCodeAtStart(s)) > 0)) {
            currency = true;
        } else {
            break;
        }
        // n counts bytes, not characters: the U+2212 minus and the euro sign take three each.
        // Trimming after each mark lets "USD -3" lose the code, then the space, then the minus.
        s = trimmedText(s.substr(n));
    }
    // The flags carry over from the start of the text: "$5-" loses both marks, but "$5 EUR" keeps
    // its code and is refused.
    while (!s.empty()) {
        std::size_t n = 0;
        if (!signed_ && endsWithAny(s, kMinus, n)) negative = signed_ = true;
        else if (!currency && (endsWithAny(s, kCurrencySymbols, n) || (n = currencyCodeAtEnd(s)) > 0)) currency = true;
        else break;
        s = trimmedText(s.substr(0, s.size() - n));
    }
    NumericCore core;
    core.negative = negative;
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (isDigit(c) || c == '.' || c == ',' || c == '\'' || c == ' ') {
            core.text += c;
            ++i;
        } else if (s.substr(i).starts_with("\u00A0")) {  // no-break space
            // Each kind of space becomes a plain one, so the grouping check has a single space to
            // know. The steps of 2 and 3 are the lengths of these characters in UTF-8.
            core.text += ' ';
            i += 2;
        } else if (s.substr(i).starts_with("\u202F") || s.substr(i).starts_with("\u2009")) {  // narrow, thin
            core.text += ' ';
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    // Reached by marks without a number, such as "USD -".
    if (core.text.empty()) return std::nullopt;
    return core;
}

// Digits grouped by `separator` in threes after a first group of one to three.
std::optional<std::string> ungrouped(std::string_view whole, std::string_view groupSeparators) {
    // The first separator found is the only one allowed: "1,234,567" gives "1234567", but
    // "1,234'567" fails because its second group is "234'567", and "1234,567" fails on a first
    // group of four.
    const auto first = whole.find_first_of(groupSeparators);
    if (first == std::string_view::npos) return std::string(whole);
    const char separator = whole[first];
    std::string digits;
    std::size_t start = 0;
    bool firstGroup = true;
    while (true) {
        const auto end = whole.find(separator, start);
        const auto group = whole.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const bool sized = firstGroup ? !group.empty() && group.size() <= 3 : group.size() == 3;
        if (!sized || group.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
        digits += group;
        if (end == std::string_view::npos) return digits;
        start = end + 1;
        firstGroup = false;
    }
}

// --- dates ---

struct DatePart {
    std::string_view text;
    bool afterApostrophe = false;  // QIF: 3/7'25 is in the 2000s
    // The first character is enough, since dateParts builds a part either from digits alone or
    // from letters and dots.
    bool numeric() const { return !text.empty() && isDigit(text.front()); }
};

// The first three letters differ between any two months, across both languages too, so for such an
// abbreviation the first match in monthByName is the only one.
constexpr std::array<std::array<std::string_view, 3>, 12> kMonthNames = {{
    {"enero", "january", ""},    {"febrero", "february", ""}, {"marzo", "march", ""},
    {"abril", "april", ""},      {"mayo", "may", ""},         {"junio", "june", ""},
    {"julio", "july", ""},       {"agosto", "august", ""},    {"septiembre", "september", "setiembre"},
    {"octubre", "october", ""},  {"noviembre", "november", ""}, {"diciembre", "december", ""},
}};

// A month by its name or an abbreviation of three letters or more ("mar", "sept").
std::optional<int> monthByName(std::string_view word) {
    if (word.size() < 3) return std::nullopt;
    std::string folded = asciiLowercase(word);
    if (folded.ends_with('.')) folded.pop_back();
    for (int m = 0; m < 12; ++m)
        for (auto name : kMonthNames[m])
            if (!name.empty() && name.starts_with(folded)) return m + 1;
    return std::nullopt;
}

// Four digits at most, which leaves no room for overflow and turns away longer runs such as
// account numbers.
std::optional<int> number(std::string_view digits) {
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Two digits pivot at 70: "69" is 2069 and "70" is 1970. After an apostrophe there is no pivot, so
// "3/7'75" falls in 2075 where "3/7/75" falls in 1975. One or three digits are no year.
std::optional<int> yearOf(const DatePart& part) {
    const auto value = number(part.text);
    if (!value) return std::nullopt;
    if (part.text.size() == 4) return value;
    if (part.text.size() != 2) return std::nullopt;
    if (part.afterApostrophe) return 2000 + *value;
    return *value < 70 ? 2000 + *value : 1900 + *value;
}

// Takes optionals so that callers can pass on the results of yearOf, monthByName and dayOrMonth
// untested: one missing piece voids the date. Year and month are checked before daysInMonth
// receives them.
std::optional<DateOnly> dateOf(std::optional<int> year, std::optional<int> month, std::optional<int> day) {
    if (!year || !month || !day) return std::nullopt;
    if (*year < kEarliestTypedYear || *year > 9999 || *month < 1 || *month > 12 || *day < 1 ||
        *day > DateOnly::daysInMonth(*year, *month))
        return std::nullopt;
    return DateOnly(*year, *month, *day);
}

// The limit of two digits keeps a year out of the day's or month's place: read year first,
// "07/03/2025" fails here on "2025".
std::optional<int> dayOrMonth(std::string_view digits) {
    return digits.size() <= 2 ? number(digits) : std::nullopt;
}

// The date part of "07/03/2025 10:15", "2025-03-07T10:15:00Z".
std::string_view withoutTime(std::string_view s) {
    const auto colon = s.find(':');
    if (colon == std::string_view::npos) return s;
    // Cuts at the last space or T before the first colon, so "2025-03-07T10:15:00Z" leaves
    // "2025-03-07". With neither before the colon the text stays whole, and dateParts refuses it
    // for the colon.
    const auto cut = s.find_last_of(" T", colon);
    return cut == std::string_view::npos ? s : trimmedText(s.substr(0, cut));
}

// The numbers and words of a date, or nothing when it holds other characters.
std::optional<std::vector<DatePart>> dateParts(std::string_view text) {
    const std::string_view s = withoutTime(trimmedText(text));
    std::vector<DatePart> parts;
    bool apostrophe = false;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (isDigit(c) || isAsciiLetter(c)) {
            const bool digits = isDigit(c);
            // A part also ends where digits meet letters, so "7mar2025" gives 7, mar and 2025. A
            // dot stays in a word, as in "mar.", but after digits it only separates.
            const std::size_t start = i;
            while (i < s.size() && (digits ? isDigit(s[i]) : isAsciiLetter(s[i]) || s[i] == '.')) ++i;
            parts.push_back({s.substr(start, i - start), apostrophe});
            apostrophe = false;
        } else if (c == '-' || c == '/' || c == '.' || c == ' ' || c == ',' || c == '\'') {
            // Held until the next part takes it: in "3/7'25" only "25" is marked.
            apostrophe = apostrophe || c == '\'';
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return parts;
}

}  // namespace

std::optional<Money> parseStatementAmount(std::string_view text, DecimalMark mark) {
    const auto core = numericCore(text);
    if (!core) return std::nullopt;
    const char decimal = mark == DecimalMark::point ? '.' : ',';
    // The decimal mark is left out of its own list of separators, so the part before it can hold
    // only digits and grouping characters by the time ungrouped sees it.
    const std::string_view groupSeparators = mark == DecimalMark::point ? ", '" : ". '";
    const std::string_view s = core->text;
    const auto point = s.find(decimal);
    if (point != std::string_view::npos && s.find(decimal, point + 1) != std::string_view::npos) return std::nullopt;
    const std::string_view whole = s.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    if (point != std::string_view::npos && fraction.empty()) return std::nullopt;
    if (fraction.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    // Under a decimal point "12.500" passes as 12.50, but "1.234" is refused: rounding it would
    // hide that the point probably groups thousands.
    if (fraction.size() > 2 && fraction.find_first_not_of('0', 2) != std::string_view::npos) return std::nullopt;
    // An empty whole part is allowed for ".50"; the next line still demands a digit on one side.
    const auto digits = whole.empty() ? std::optional<std::string>("") : ungrouped(whole, groupSeparators);
    if (!digits || (digits->empty() && fraction.empty())) return std::nullopt;

    std::int64_t dollars = 0;
    for (char c : *digits) {
        dollars = dollars * 10 + (c - '0');
        if (dollars > kMaxWholeDollars) return std::nullopt;
    }
    std::int64_t cents = 0;
    // The first decimal counts tens of cents: "7.5" gives 50 cents, "7.05" gives 5.
    if (!fraction.empty()) cents += (fraction[0] - '0') * 10;
    if (fraction.size() > 1) cents += fraction[1] - '0';
    const std::int64_t total = dollars * 100 + cents;
    // The sign goes on the total, not on the dollars, so "-0.50" keeps it although its dollars are
    // zero.
    return Money(core->negative ? -total : total);
}

std::optional<DateOnly> parseStatementDate(std::string_view text, DateOrder order) {
    const auto parts = dateParts(text);
    if (!parts) return std::nullopt;
    const auto& p = *parts;
    if (p.size() == 1 && p[0].numeric() && p[0].text.size() == 8) {
        const auto t = p[0].text;
        const auto compact = [&](std::size_t y, std::size_t m, std::size_t d) {
            return dateOf(number(t.substr(y, 4)), number(t.substr(m, 2)), number(t.substr(d, 2)));
        };
        // Eight digits are tried in the given order first, then as year, month, day. With dayFirst
        // "07032025" is 7 March 2025; "20250307" would need the year 0307, which dateOf refuses,
        // so the second reading gives the same day.
        std::optional<DateOnly> inOrder;
        if (order == DateOrder::dayFirst) inOrder = compact(4, 2, 0);
        else if (order == DateOrder::monthFirst) inOrder = compact(4, 0, 2);
        return inOrder ? inOrder : compact(0, 4, 6);
    }
    if (p.size() != 3) return std::nullopt;
    const int words = !p[0].numeric() + !p[1].numeric() + !p[2].numeric();
    if (words > 1) return std::nullopt;
    // A month's name settles the order by itself, so `order` is not consulted. The year is the
    // last part unless the text starts with four digits, as in "2025 mar 7"; a name in third place
    // is refused.
    if (words == 1) {
        if (!p[0].numeric()) return dateOf(yearOf(p[2]), monthByName(p[0].text), dayOrMonth(p[1].text));
        if (!p[1].numeric()) {
            if (p[0].text.size() == 4) return dateOf(yearOf(p[0]), monthByName(p[1].text), dayOrMonth(p[2].text));
            return dateOf(yearOf(p[2]), monthByName(p[1].text), dayOrMonth(p[0].text));
        }
        return std::nullopt;
    }
    // A leading four-digit year overrides `order`, so "2025-03-07" reads alike under all three.
    // Two digits count as a leading year only when the order is yearFirst.
    if (p[0].text.size() == 4 || order == DateOrder::yearFirst)
        return dateOf(yearOf(p[0]), dayOrMonth(p[1].text), dayOrMonth(p[2].text));
    if (order == DateOrder::dayFirst) return dateOf(yearOf(p[2]), dayOrMonth(p[1].text), dayOrMonth(p[0].text));
    return dateOf(yearOf(p[2]), dayOrMonth(p[0].text), dayOrMonth(p[1].text));
}

DecimalMark guessDecimalMark(const std::vector<std::string_view>& amounts, DecimalMark fallback) {
    int points = 0, commas = 0;
    for (const auto amount : amounts) {
        const auto core = numericCore(amount);
        if (!core) continue;
        const std::string& s = core->text;
        const auto last = s.find_last_of(".,");
        if (last == std::string::npos) continue;
        const char mark = s[last];
        const char other = mark == '.' ? ',' : '.';
        const std::size_t after = s.size() - last - 1;
        bool isDecimal;
        // "1.234,56" shows a decimal comma, as the comma comes last.
        if (s.find(other) != std::string::npos) isDecimal = s.find(other) < last;  // the later of the two
        else if (s.find(mark) != last) isDecimal = false;                         // repeated: it groups thousands
        else if (after == 1 || after == 2) isDecimal = true;
        else continue;  // one separator before three digits: either
        // A separator that groups thousands votes for the other mark: "1,234,567" counts for the
        // point, just as "12.50" does.
        const bool point = (mark == '.') == isDecimal;
        (point ? points : commas)++;
    }
    // A tie goes to the fallback, as does a list in which no amount gave a vote.
    if (points == commas) return fallback;
    return points > commas ? DecimalMark::point : DecimalMark::comma;
}

DateOrder guessDateOrder(const std::vector<std::string_view>& dates, DateOrder fallback) {
    int dayFirst = 0, monthFirst = 0, yearFirst = 0, others = 0;
    for (const auto date : dates) {
        const auto parts = dateParts(date);
        if (!parts || parts->size() != 3 || !(*parts)[0].numeric() || !(*parts)[1].numeric()) {
            // Blank, compact and named-month dates land here too. They say nothing about day or
            // month, but a single one rules out yearFirst, which needs every entry to start with a
            // four-digit year.
            ++others;
            continue;
        }
        if ((*parts)[0].text.size() == 4) {
            ++yearFirst;
            continue;
        }
        ++others;
        const auto a = number((*parts)[0].text), b = number((*parts)[1].text);
        if (!a || !b) continue;
        // "13/03/2025" votes for dayFirst and "03/13/2025" for monthFirst; "05/06/2025" fits both
        // and votes for neither.
        if (*a > 12 && *b <= 12) ++dayFirst;
        else if (*b > 12 && *a <= 12) ++monthFirst;
    }
    if (yearFirst > 0 && others == 0) return DateOrder::yearFirst;
    if (dayFirst != monthFirst) return dayFirst > monthFirst ? DateOrder::dayFirst : DateOrder::monthFirst;
    return fallback;
}

bool looksLikeAmount(std::string_view text) {
    return parseStatementAmount(text, DecimalMark::point) || parseStatementAmount(text, DecimalMark::comma);
}

bool looksLikeDate(std::string_view text) {
    // yearFirst needs no try of its own for a four-digit leading year, which parseStatementDate
    // accepts under either order.
    return parseStatementDate(text, DateOrder::dayFirst) || parseStatementDate(text, DateOrder::monthFirst);
}

}  // namespace lumarest
