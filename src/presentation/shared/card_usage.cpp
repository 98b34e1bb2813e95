/*
 * Works out how much of a card's limit is spent, and from that one percentage the banner and the
 * bar; cardUsageRow adds the card's name and colour.
 */
#include "presentation/shared/card_usage.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "presentation/shared/display_format.h"

namespace lumarest {

CardUsage cardUsage(const Card& card) {
    CardUsage usage;
    // Avoids dividing by zero: with a zero limit percent stays 0, so no banner shows whatever was
    // spent.
    if (!card.limit.isZero())
        usage.percent = static_cast<double>(card.monthlySpent.cents()) / static_cast<double>(card.limit.cents()) * 100.0;
    if (usage.percent >= 100) {
        usage.bannerText = QStringLiteral("🔴 Presupuesto mensual superado");
        usage.bannerLevel = StatusLevel::Over;
    } else if (usage.percent >= 80) {
        // Only the text is rounded, not the level: 99.6 stays in this branch and reads "100%".
        usage.bannerText = QStringLiteral("🟡 %1% del presupuesto usado").arg(std::llround(usage.percent));
        usage.bannerLevel = StatusLevel::Nearing;
    }
    // Keeps the bar within its track: 150 % gives 1.0, and negative spending gives 0.
    usage.barFraction = std::clamp(usage.percent / 100.0, 0.0, 1.0);
    usage.availableText = QStringLiteral("Disponible: ") + formatMoney(card.limit - card.monthlySpent);
    return usage;
}

CardUsageRow cardUsageRow(const Card& card) {
    CardUsage usage = cardUsage(card);
    return {.name = QString::fromStdString(card.name),
            .cardColor = QString::fromStdString(card.color),
            .bannerText = std::move(usage.bannerText),
            .bannerLevel = usage.bannerLevel,
            .barFraction = usage.barFraction,
            .availableText = std::move(usage.availableText)};
}

}  // namespace lumarest
