#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace lumarest {

// An amount of US dollars as whole cents. Arithmetic is exact; only the two
// conversions from doubles round (halves away from zero).
class Money {
public:
    constexpr Money() = default;
    constexpr explicit Money(std::int64_t cents) : cents_(cents) {}

    static Money fromDouble(double dollars);
    static constexpr Money zero() { return Money(0); }

    constexpr std::int64_t cents() const { return cents_; }
    double asDouble() const { return static_cast<double>(cents_) / 100.0; }

    constexpr Money operator+(Money o) const { return Money(cents_ + o.cents_); }
    constexpr Money operator-(Money o) const { return Money(cents_ - o.cents_); }
    constexpr Money operator*(std::int64_t n) const { return Money(cents_ * n); }
    constexpr Money operator-() const { return Money(-cents_); }
    // Rounds the double quotient halves away from zero; n must not be zero.
    Money dividedBy(std::int64_t n) const;

    constexpr bool isZero() const { return cents_ == 0; }
    constexpr bool isPositive() const { return cents_ > 0; }
    constexpr bool isNegative() const { return cents_ < 0; }

    constexpr auto operator<=>(const Money&) const = default;

    // "Money(cents: 1250)"
    std::string toString() const;

private:
    std::int64_t cents_ = 0;
};

}  // namespace lumarest

template <>
struct std::hash<lumarest::Money> {
    std::size_t operator()(lumarest::Money m) const noexcept { return std::hash<std::int64_t>{}(m.cents()); }
};
