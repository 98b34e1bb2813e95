#pragma once

#include <QColor>
#include <QString>

#include <tuple>

#include "presentation/shared/row_list_model.h"

namespace lumarest {

// One category of the month's spending: its slice of the ring (value in dollars).
struct CategorySliceRow {
    QString label;
    double value = 0;
    QColor color;

    static constexpr auto roles() {
        return std::tuple{role("label", &CategorySliceRow::label), role("value", &CategorySliceRow::value),
                          role("color", &CategorySliceRow::color)};
    }
    bool operator==(const CategorySliceRow&) const = default;
};

// One of the five largest categories, as the ring's legend reads it.
struct CategoryLegendRow {
    QString label;
    QString amountText;
    QColor color;

    static constexpr auto roles() {
        return std::tuple{role("label", &CategoryLegendRow::label), role("amountText", &CategoryLegendRow::amountText),
                          role("color", &CategoryLegendRow::color)};
    }
    bool operator==(const CategoryLegendRow&) const = default;
};

struct AccountBalanceRow {
    QString name;
    QString balanceText;

    static constexpr auto roles() {
        return std::tuple{role("name", &AccountBalanceRow::name), role("balanceText", &AccountBalanceRow::balanceText)};
    }
    bool operator==(const AccountBalanceRow&) const = default;
};

// A card statement still to pay: dueText is "Vence: YYYY-MM-DD".
struct UpcomingPaymentRow {
    QString name;
    QString dueText;
    QString amountText;

    static constexpr auto roles() {
        return std::tuple{role("name", &UpcomingPaymentRow::name), role("dueText", &UpcomingPaymentRow::dueText),
                          role("amountText", &UpcomingPaymentRow::amountText)};
    }
    bool operator==(const UpcomingPaymentRow&) const = default;
};

}  // namespace lumarest
