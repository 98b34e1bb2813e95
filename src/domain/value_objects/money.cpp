/*
 * Rounds doubles to whole cents.
 */
#include "domain/value_objects/money.h"

#include <cmath>

namespace lumarest {

Money Money::fromDouble(double dollars) {
    // 0.29 * 100.0 falls just under 29, so truncating would lose a cent.
    return Money(std::llround(dollars * 100.0));
}

Money Money::dividedBy(std::int64_t n) const {
    return Money(std::llround(static_cast<double>(cents_) / static_cast<double>(n)));
}

std::string Money::toString() const {
    return "Money(cents: " + std::to_string(cents_) + ")";
}

}  // namespace lumarest
