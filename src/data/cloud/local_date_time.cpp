/*
 * Turns an instant into local wall-clock time through the C library's time-zone rules, keeping the
 * microseconds.
 */
#include "data/cloud/local_date_time.h"

#include <ctime>

namespace lumarest {

LocalDateTime localDateTimeOf(Instant moment) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(moment);
    const std::time_t t = seconds.time_since_epoch().count();
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 mean January 2025.
    const std::chrono::local_days day{std::chrono::year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    return day + std::chrono::hours{local.tm_hour} + std::chrono::minutes{local.tm_min} +
           std::chrono::seconds{local.tm_sec} +
           std::chrono::duration_cast<std::chrono::microseconds>(moment - seconds);
}

}  // namespace lumarest
