#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumarest {

// "2025-03-14T09:30:05.123Z", or "2025-03-14T09:30:05.123456Z" when the
// microseconds are not zero: the form of the envelope's created_at.
std::string formatUtcIso(std::chrono::sys_time<std::chrono::microseconds> moment);

// Milliseconds since the epoch of an ISO 8601 date-time: a date
// (2025-03-14 or 20250314), optionally a time after "T" or a space
// (09:30, 09:30:05, 09:30:05.123456 or 093005) and a zone ("Z", "+01:00",
// "-0500", "+01"). Without a zone the time is local. Nothing when the text is
// not such a date-time or names a day or time that does not exist.
std::optional<std::int64_t> parseIsoMillis(std::string_view text);

// The device's wall-clock reading of `moment` (its time zone and daylight saving).
std::chrono::local_seconds toLocalTime(std::chrono::sys_seconds moment);

// A wall-clock reading taken apart, for names and texts that print its fields.
struct CalendarFields {
    int year;
    unsigned month, day, hour, minute, second;
};
CalendarFields calendarFieldsOf(std::chrono::local_seconds moment);

}  // namespace lumarest
