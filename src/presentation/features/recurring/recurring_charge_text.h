#pragma once

#include <QString>

#include "domain/entities/recurring_charge.h"

namespace lumarest {

// How a recurring charge reads on the screens.

// "📦 " for an instalment plan, "🔁 " for a fixed charge, then the description.
QString chargeTitle(const RecurringCharge& charge);
// The card tiles' line: the title, ": $" and the monthly amount.
QString activeChargeLine(const RecurringCharge& charge);
// "💳 " and the card, else "🏦 " and the account (empty when none).
QString chargeOrigin(const RecurringCharge& charge);
// A plan: "4 de 6 pagadas · $50.00/cuota"; a fixed charge: "$12.99/mes fijo".
QString chargeAmountLine(const RecurringCharge& charge);

}  // namespace lumarest
