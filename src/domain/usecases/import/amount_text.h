#pragma once

#include <cstdint>
#include <string>

#include "domain/value_objects/money.h"

namespace lumarest {

// "-1234.50": the amount with a point before its two cents, as statements
// exported by this program and the command line write it.
inline std::string plainAmount(Money amount) {
    const std::int64_t cents = amount.cents();
    const std::uint64_t magnitude = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    const std::uint64_t fraction = magnitude % 100;
    return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + (fraction < 10 ? ".0" : ".") +
           std::to_string(fraction);
}

}  // namespace lumarest
