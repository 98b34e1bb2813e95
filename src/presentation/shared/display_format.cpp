/*
 * Turns money and dates into display text; formatMoney builds on formatPlainAmount, so shown and
 * editable amounts have the same digits.
 */
#include "presentation/shared/display_format.h"

namespace lumarest {

QString formatPlainAmount(Money amount) {
    // Whole cents, so no floating-point rounding can show "0.10" as "0.09".
    const std::int64_t cents = amount.cents();
    // Negates as unsigned, because the lowest int64 value has no positive signed counterpart.
    const std::uint64_t magnitude = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    // The sign is added separately, since -5 cents has 0 whole units and would lose it: magnitude
    // 5 gives "-0.05", its cents padded to two digits.
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(static_cast<int>(magnitude % 100), 2, 10, QLatin1Char('0'));
}

QString formatMoney(Money amount) { return QStringLiteral("$") + formatPlainAmount(amount); }

QString formatListDate(const DateOnly& date) { return QString::fromStdString(date.format()); }

QString formatFormDate(const DateOnly& date) {
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year());
}

}  // namespace lumarest
