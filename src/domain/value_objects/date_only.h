#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lumarest {

// A moment with millisecond precision, always UTC.
using Instant = std::chrono::sys_time<std::chrono::milliseconds>;

// Raised when a stored date text is malformed.
class DateParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A calendar date with no time of day and no zone. All arithmetic is on the
// civil calendar, so differences never depend on daylight-saving changes.
class DateOnly {
public:
    constexpr DateOnly() = default;
    constexpr DateOnly(int year, int month, int day) : year_(year), month_(month), day_(day) {}

    // Today in the device's local time zone.
    static DateOnly now();
    // The date part of a UTC instant.
    static DateOnly fromInstantUtc(Instant t);
    // "2025-3-7" and "2025-03-07" both parse; no range check. Throws DateParseError.
    static DateOnly parse(std::string_view text);

    constexpr int year() const { return year_; }
    constexpr int month() const { return month_; }
    constexpr int day() const { return day_; }

    // "2025-03-07"
    std::string format() const;
    // "2025-03"
    std::string monthKey() const;
    DateOnly addMonths(int n) const;
    // n may be negative: 2025-03-01 minus one day is 2025-02-28.
    DateOnly addDays(int n) const;
    // Days from `other` to this date: positive when this date is later.
    int difference(const DateOnly& other) const;
    constexpr bool isBefore(const DateOnly& o) const { return ordinal() < o.ordinal(); }
    constexpr bool isAfter(const DateOnly& o) const { return ordinal() > o.ordinal(); }

    constexpr bool operator==(const DateOnly&) const = default;
    constexpr auto operator<=>(const DateOnly& o) const { return ordinal() <=> o.ordinal(); }

    // "DateOnly(year: 2025, month: 3, day: 7)"
    std::string toString() const;

    static int daysInMonth(int year, int month);

private:
    constexpr long long ordinal() const { return year_ * 10000LL + month_ * 100LL + day_; }

    int year_ = 1970;
    int month_ = 1;
    int day_ = 1;
};

// "2025-03"
std::string monthKey(int year, int month);

}  // namespace lumarest

template <>
struct std::hash<lumarest::DateOnly> {
    std::size_t operator()(const lumarest::DateOnly& d) const noexcept {
        return std::hash<long long>{}(d.year() * 10000LL + d.month() * 100LL + d.day());
    }
};
