/*
 * Builds the Spanish text for a recurring charge from the entity alone, with no state kept between
 * calls. activeChargeLine() extends chargeTitle(), so a change to the title shows in both.
 */
#include "presentation/features/recurring/recurring_charge_text.h"

#include "presentation/shared/display_format.h"

namespace lumarest {

QString chargeTitle(const RecurringCharge& charge) {
    return (charge.type == RecurringType::installment ? QStringLiteral("📦 ") : QStringLiteral("🔁 ")) +
           QString::fromStdString(charge.description);
}

QString activeChargeLine(const RecurringCharge& charge) {
    return chargeTitle(charge) + QStringLiteral(": ") + formatMoney(charge.monthlyAmount);
}

QString chargeOrigin(const RecurringCharge& charge) {
    if (charge.card) return QStringLiteral("💳 ") + QString::fromStdString(*charge.card);
    return QStringLiteral("🏦 ") + QString::fromStdString(charge.account.value_or(std::string()));
}

QString chargeAmountLine(const RecurringCharge& charge) {
    if (charge.type == RecurringType::fixed) return formatMoney(charge.monthlyAmount) + QStringLiteral("/mes fijo");
    const int total = charge.totalInstallments.value_or(0);
    // Six instalments with two remaining give 4 paid; with both counts missing the line reads "0
    // de 0".
    const int paid = total - charge.remainingInstallments.value_or(0);
    // Chained arg() calls are fine here: the first two values are numbers and cannot bring in a
    // new % marker.
    return QStringLiteral("%1 de %2 pagadas · %3/cuota").arg(paid).arg(total).arg(formatMoney(charge.monthlyAmount));
}

}  // namespace lumarest
