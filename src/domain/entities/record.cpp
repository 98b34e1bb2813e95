/*
 * Formats an instant as UTC text with milliseconds.
 */
#include "domain/entities/record.h"

#include <cstdio>

namespace lumarest {

std::string formatInstantUtc(Instant t) {
    // Rounds towards the past, not towards zero, so the time of day stays non-negative before
    // 1970: one second before the epoch gives 1969-12-31T23:59:59.000Z.
    const auto days = std::chrono::floor<std::chrono::days>(t);
    const std::chrono::year_month_day ymd{days};
    const std::chrono::hh_mm_ss hms{t - days};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()), int(hms.hours().count()), int(hms.minutes().count()),
                  int(hms.seconds().count()), int(hms.subseconds().count()));
    return buf;
}

}  // namespace lumarest
