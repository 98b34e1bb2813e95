/*
 * Converts calendar dates to and from text, instants and day counts. Day arithmetic goes through a
 * serial number, where day 0 is 1970-01-01: a date becomes a count, the count is shifted or
 * subtracted, and the result is turned back into a date. Month arithmetic works on a count of
 * months instead and shortens the day where needed.
 */
#include "domain/value_objects/date_only.h"

#include <charconv>
#include <ctime>

namespace lumarest {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last. 1970-01-01 becomes year 1969, day 306 of that year.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Division truncates toward zero, so negative years are
    // shifted first to round down.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The date `days` after 1970-01-01: the inverse of daysFromCivil.
DateOnly civilFromDays(long long days) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months here run from March as 0. Day 306 gives 1532 / 153 = 10, which is January, day 1.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned day = doy - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = static_cast<long long>(yoe) + era * 400 + (month <= 2);
    return DateOnly(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

std::string pad2(int n) {
    std::string s = std::to_string(n);
    return n >= 0 && n < 10 ? "0" + s : s;
}

}  // namespace

DateOnly DateOnly::now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return DateOnly(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

DateOnly DateOnly::fromInstantUtc(Instant t) {
    // Flooring, not truncating, puts an instant 1 ms before 1970 on 1969-12-31.
    const auto days = std::chrono::floor<std::chrono::days>(t);
    const std::chrono::year_month_day ymd{days};
    return DateOnly(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
}

DateOnly DateOnly::parse(std::string_view text) {
    // The first three "-"-separated pieces; any further pieces are ignored.
    int parts[3];
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        // After a piece with no dash behind it, start is one past the end, so "2025-3" fails here
        // on the third turn instead of reaching substr out of range.
        if (start > text.size()) throw DateParseError("Fecha inválida: \"" + std::string(text) + "\"");
        const auto dash = text.find('-', start);
        const auto piece = text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start);
        const auto* end = piece.data() + piece.size();
        const auto [ptr, ec] = std::from_chars(piece.data(), end, parts[i]);
        // The whole piece must be digits: "07T10" stops at the T and is rejected.
        if (piece.empty() || ec != std::errc() || ptr != end)
            throw DateParseError("Fecha inválida: \"" + std::string(text) + "\"");
        start = dash == std::string_view::npos ? text.size() + 1 : dash + 1;
    }
    return DateOnly(parts[0], parts[1], parts[2]);
}

std::string DateOnly::format() const {
    return std::to_string(year_) + "-" + pad2(month_) + "-" + pad2(day_);
}

std::string DateOnly::monthKey() const { return lumarest::monthKey(year_, month_); }

int DateOnly::daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month must be 1 to 12, since it indexes the table.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

DateOnly DateOnly::addMonths(int n) const {
    const long long t = year_ * 12LL + (month_ - 1) + n;
    // The second modulo keeps the index in 0 to 11 for negative totals too.
    const long long index = ((t % 12) + 12) % 12;
    const int year = static_cast<int>((t - index) / 12);
    const int month = static_cast<int>(index) + 1;
    // The day is cut to the target month's length: 2025-01-31 plus one month is 2025-02-28.
    const int last = daysInMonth(year, month);
    return DateOnly(year, month, day_ < last ? day_ : last);
}

DateOnly DateOnly::addDays(int n) const { return civilFromDays(daysFromCivil(year_, month_, day_) + n); }

int DateOnly::difference(const DateOnly& other) const {
    return static_cast<int>(daysFromCivil(year_, month_, day_) - daysFromCivil(other.year_, other.month_, other.day_));
}

std::string DateOnly::toString() const {
    return "DateOnly(year: " + std::to_string(year_) + ", month: " + std::to_string(month_) +
           ", day: " + std::to_string(day_) + ")";
}

std::string monthKey(int year, int month) { return std::to_string(year) + "-" + pad2(month); }

}  // namespace lumarest
