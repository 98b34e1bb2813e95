/*
 * Converts between moments and text or calendar fields. Parsing works on one string_view that the
 * small take helpers shorten from the front: date first, then an optional time, then an optional
 * zone, and whatever is left at the end makes the text invalid. Formatting and calendarFieldsOf
 * split a moment into its day and the time since midnight, while toLocalTime and zoneless parsing
 * rely on the C library's time zone.
 */
#include "domain/time/iso_time.h"

#include <cstdio>
#include <ctime>

#include "domain/value_objects/date_only.h"

namespace lumarest {
namespace {

// Reads exactly `digits` decimal digits at the front of `text`.
std::optional<int> takeNumber(std::string_view& text, std::size_t digits) {
    // The text is shortened only once all the digits have been read, so a failed call leaves it as
    // it was.
    if (text.size() < digits) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    text.remove_prefix(digits);
    return value;
}

bool take(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

// A field, with the separator before it when `extended` (the form with "-" or ":").
std::optional<int> takeField(std::string_view& text, bool extended, char separator) {
    // Without `extended` no separator is skipped, so one standing there makes takeNumber fail.
    if (extended && !take(text, separator)) return std::nullopt;
    return takeNumber(text, 2);
}

}  // namespace

std::string formatUtcIso(std::chrono::sys_time<std::chrono::microseconds> moment) {
    using namespace std::chrono;
    // Floor, not truncation, keeps the time of day from going negative before 1970: one
    // microsecond before the epoch is 1969-12-31, 23:59:59.999999.
    const auto day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss time{moment - day};
    const auto micros = time.subseconds().count();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<int>(micros / 1000));
    std::string out = buffer;
    // 123456 microseconds print as .123 and then 456; 123000 print as .123 alone.
    if (micros % 1000 != 0) {
        std::snprintf(buffer, sizeof buffer, "%03d", static_cast<int>(micros % 1000));
        out += buffer;
    }
    return out + "Z";
}

std::optional<std::int64_t> parseIsoMillis(std::string_view text) {
    const auto year = takeNumber(text, 4);
    if (!year) return std::nullopt;
    // The character after the year settles the form of the whole date, so the mixed 2025-0314 is
    // refused.
    const bool extended = !text.empty() && text.front() == '-';
    const auto month = takeField(text, extended, '-');
    const auto day = takeField(text, extended, '-');
    // The month is checked before daysInMonth is asked about it; 2025-02-29 fails on the day.
    if (!month || !day || *month < 1 || *month > 12 || *day < 1 || *day > DateOnly::daysInMonth(*year, *month))
        return std::nullopt;

    int hour = 0, minute = 0, second = 0, millis = 0;
    if (take(text, 'T') || take(text, 't') || take(text, ' ')) {
        const auto h = takeNumber(text, 2);
        if (!h) return std::nullopt;
        // Chosen apart from the date's form, so 20250314T09:30 is accepted.
        const bool timeExtended = !text.empty() && text.front() == ':';
        const auto m = takeField(text, timeExtended, ':');
        if (!m) return std::nullopt;
        std::optional<int> s = 0;
        // Seconds are optional, but a colon after an unseparated 0930 still enters here and fails,
        // so 0930:05 is refused.
        if (!text.empty() && (text.front() == ':' || (!timeExtended && text.front() >= '0' && text.front() <= '9')))
            s = takeField(text, timeExtended, ':');
        if (!s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
        hour = *h;
        minute = *m;
        second = *s;
        if (take(text, '.') || take(text, ',')) {
            // Digits beyond the millisecond are read and dropped.
            std::size_t digits = 0;
            int scale = 100;
            // The scale runs 100, 10, 1, 0, so .1239 gives 123 and .5 gives 500.
            while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
                millis += (text.front() - '0') * scale;
                scale /= 10;
                text.remove_prefix(1);
                ++digits;
            }
            if (digits == 0) return std::nullopt;
        }
    }

    const auto civil = std::chrono::sys_days{std::chrono::year{*year} / *month / *day}.time_since_epoch();
    const std::int64_t secondsOfDay = hour * 3600 + minute * 60 + second;
    std::int64_t epochSeconds = 0;
    if (take(text, 'Z') || take(text, 'z')) {
        epochSeconds = std::chrono::duration_cast<std::chrono::seconds>(civil).count() + secondsOfDay;
    } else if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        // A zone ahead of UTC is subtracted: 09:30+01:00 is 08:30 UTC.
        const int sign = text.front() == '+' ? -1 : 1;
        text.remove_prefix(1);
        const auto offsetHours = takeNumber(text, 2);
        int offsetMinutes = 0;
        if (!text.empty()) {
            const auto m = takeField(text, text.front() == ':', ':');
            if (!m) return std::nullopt;
            offsetMinutes = *m;
        }
        if (!offsetHours || *offsetHours > 23 || offsetMinutes > 59) return std::nullopt;
        epochSeconds = std::chrono::duration_cast<std::chrono::seconds>(civil).count() + secondsOfDay +
                       sign * (*offsetHours * 3600 + offsetMinutes * 60);
    } else {
        std::tm local{};
        local.tm_year = *year - 1900;
        local.tm_mon = *month - 1;
        local.tm_mday = *day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        // A negative value leaves it to mktime to work out whether daylight saving applies on that
        // date.
        local.tm_isdst = -1;
        // Years 0 to 9999 are always within a 64-bit time_t.
        epochSeconds = std::mktime(&local);
    }
    if (!text.empty()) return std::nullopt;
    // The fraction counts forward even before 1970: 23:59:59.5 UTC on 1969-12-31 is -1 * 1000 +
    // 500 = -500.
    return epochSeconds * 1000 + millis;
}

std::chrono::local_seconds toLocalTime(std::chrono::sys_seconds moment) {
    const std::time_t t = moment.time_since_epoch().count();
    std::tm local{};
    localtime_r(&t, &local);
    using namespace std::chrono;
    // tm counts years from 1900 and months from zero.
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    return local_days{date} + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

CalendarFields calendarFieldsOf(std::chrono::local_seconds moment) {
    using namespace std::chrono;
    const auto day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss time{moment - day};
    return {static_cast<int>(date.year()),          static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day()),      static_cast<unsigned>(time.hours().count()),
            static_cast<unsigned>(time.minutes().count()), static_cast<unsigned>(time.seconds().count())};
}

}  // namespace lumarest
