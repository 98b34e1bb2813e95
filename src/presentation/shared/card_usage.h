#pragma once

#include <QColor>
#include <QString>
#include <QVariantMap>

#include "domain/entities/card.h"

namespace lumarest {

// How much of a card's limit this cycle's spending uses, and what its tile
// says about it. The dashboard and the wallet draw it with CardUsageTile.qml.
struct CardUsage {
    double percent = 0;  // monthlySpent / limit x 100; 0 for a zero limit
    // From 80 %: amber "🟡 80% del presupuesto usado"; from 100 %: red
    // "🔴 Presupuesto mensual superado"; below: no banner (empty text).
    QString bannerText;
    QColor bannerColor;
    double barFraction = 0;  // percent / 100 within [0, 1]
    QString availableText;   // "Disponible: $" + (limit - monthlySpent), may be negative
};

CardUsage cardUsage(const Card& card);

// What CardUsageTile.qml reads: name, color (the card's, "#rrggbb"), bannerText,
// bannerColor, barFraction, availableText.
QVariantMap cardUsageTileData(const Card& card);

}  // namespace lumarest
