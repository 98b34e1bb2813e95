/*
 * Reads the system clock, cut down to the whole millisecond.
 */
#include "domain/time/clock.h"

namespace lumarest {

Instant SystemClock::now() const {
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

}  // namespace lumarest
