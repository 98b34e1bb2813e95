/*
 * Checks the conversion of instants to ISO text in UTC and of ISO texts back to milliseconds since
 * 1970, with nothing returned for a text that is refused. Texts without a zone mean local time, so
 * their expected values come from the C library and hold in whichever zone the tests run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "domain/time/iso_time.h"

namespace lumarest {
namespace {

using Micros = std::chrono::sys_time<std::chrono::microseconds>;

TEST(IsoTime, CreatedAtHasMillisecondsAndMicrosecondsOnlyWhenNotZero) {
    EXPECT_EQ(formatUtcIso(Micros(std::chrono::microseconds(1741944605123000))), "2025-03-14T09:30:05.123Z");
    EXPECT_EQ(formatUtcIso(Micros(std::chrono::microseconds(1741944605123456))), "2025-03-14T09:30:05.123456Z");
    // A single microsecond is enough to bring out all six digits.
    EXPECT_EQ(formatUtcIso(Micros(std::chrono::microseconds(1741944605000001))), "2025-03-14T09:30:05.000001Z");
    EXPECT_EQ(formatUtcIso(Micros(std::chrono::microseconds(0))), "1970-01-01T00:00:00.000Z");
}

// Local time as the C library sees it, for the texts without a zone.
std::int64_t localMillis(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so March 2025 is 125 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime find out whether summer time applies; 0 would put summer dates
    // an hour off in zones that have it.
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t)) * 1000;
}

TEST(IsoTime, ParsesTheIsoFormsWithAndWithoutAZone) {
    const std::int64_t utc = 1741944605000;  // 2025-03-14T09:30:05Z
    // An offset is taken away to reach UTC: 10:30:05+01:00 and 04:30:05-0500 are both 09:30:05Z.
    // Microseconds are cut to milliseconds, so .123456 counts as 123. 29 February exists in 2024
    // but not in 2025.
    const struct {
        const char* text;
        std::optional<std::int64_t> millis;
    } cases[] = {
        {"2025-03-14T09:30:05Z", utc},
        {"2025-03-14T09:30:05.123Z", utc + 123},
        {"2025-03-14T09:30:05.123456Z", utc + 123},
        {"2025-03-14 09:30:05,5z", utc + 500},
        {"20250314T093005Z", utc},
        {"2025-03-14T10:30:05+01:00", utc},
        {"2025-03-14T04:30:05-0500", utc},
        {"2025-03-14T10:30:05+01", utc},
        {"2025-03-14T09:30Z", utc - 5000},
        {"2025-03-14T09:30:05", localMillis(2025, 3, 14, 9, 30, 5)},
        {"2025-03-14", localMillis(2025, 3, 14, 0, 0, 0)},
        {"2024-02-29T00:00:00Z", 1709164800000},
        {"2025-02-29T00:00:00Z", std::nullopt},
        {"2025-13-01", std::nullopt},
        {"2025-03-14T24:00:00Z", std::nullopt},
        {"2025-03-14T09:60Z", std::nullopt},
        {"2025-03-14T09:30:05.Z", std::nullopt},
        {"2025-03-14T09:30:05Zjunk", std::nullopt},
        {"2025-03-14T09:30:05+1", std::nullopt},
        {"14/03/2025", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseIsoMillis(c.text), c.millis) << c.text;
}

}  // namespace
}  // namespace lumarest
