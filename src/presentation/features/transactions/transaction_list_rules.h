#pragma once

#include <QString>

#include "domain/entities/transaction.h"

namespace lumarest {

// "2025-03-07 · Banco · 💳 Visa": the date, then the account and the card when present.
QString transactionSubtitle(const Transaction& transaction);
// "+$50.00" for an income, "-$50.00" for every other type.
QString transactionAmountText(const Transaction& transaction);

}  // namespace lumarest
