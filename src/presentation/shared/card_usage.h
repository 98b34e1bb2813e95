#pragma once

#include <QString>

#include <tuple>

#include "domain/entities/card.h"
#include "presentation/shared/row_list_model.h"
#include "presentation/shared/status_level.h"

namespace lumarest {

// How much of a card's limit this cycle's spending uses, and what its tile
// says about it. The dashboard and the wallet draw it with CardUsageTile.qml.
struct CardUsage {
    double percent = 0;  // monthlySpent / limit x 100; 0 for a zero limit
    // From 80 %: "🟡 80% del presupuesto usado", nearing; from 100 %:
    // "🔴 Presupuesto mensual superado", over; below: no banner (empty text), fine.
    QString bannerText;
    StatusLevel::Level bannerLevel = StatusLevel::Fine;
    double barFraction = 0;  // percent / 100 within [0, 1]
    QString availableText;   // "Disponible: $" + (limit - monthlySpent), may be negative
};

CardUsage cardUsage(const Card& card);

// What CardUsageTile.qml shows of a card: its name, its colour ("#rrggbb") and its usage.
struct CardUsageRow {
    QString name;
    QString cardColor;
    QString bannerText;
    StatusLevel::Level bannerLevel = StatusLevel::Fine;
    double barFraction = 0;
    QString availableText;

    static constexpr auto roles() {
        return std::tuple{role("name", &CardUsageRow::name), role("cardColor", &CardUsageRow::cardColor),
                          role("bannerText", &CardUsageRow::bannerText), role("bannerLevel", &CardUsageRow::bannerLevel),
                          role("barFraction", &CardUsageRow::barFraction),
                          role("availableText", &CardUsageRow::availableText)};
    }
    bool operator==(const CardUsageRow&) const = default;
};

CardUsageRow cardUsageRow(const Card& card);

}  // namespace lumarest
