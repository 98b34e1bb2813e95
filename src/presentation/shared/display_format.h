#pragma once

#include <QString>

#include "domain/value_objects/date_only.h"
#include "domain/value_objects/money.h"

namespace lumarest {

// "$" and the amount with two decimals, the sign after the "$": "$12.50", "$-12.50".
QString formatMoney(Money amount);
// The amount with two decimals and no "$", as an edit field holds it: "12.50", "-12.50".
QString formatPlainAmount(Money amount);
// Lists: "2025-03-07".
QString formatListDate(const DateOnly& date);
// The add-transaction form: "07/03/2025".
QString formatFormDate(const DateOnly& date);

}  // namespace lumarest
