#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "domain/entities/transaction.h"

namespace lumarest {

// The positions in `all` of the rows the list shows, in order: the
// transactions of the chosen account (or card) when one is given, each
// transfer once. A transfer shows at the place of whichever of its legs comes
// first, as its outgoing (expense) leg when that leg passed the filter.
std::vector<std::size_t> visibleTransactionRows(const std::vector<Transaction>& all,
                                                const std::optional<std::string>& account,
                                                const std::optional<std::string>& card);

// "2025-03-07 · Banco · 💳 Visa": the date, then the account and the card when present.
QString transactionSubtitle(const Transaction& transaction);
// "+$50.00" for an income, "-$50.00" for every other type.
QString transactionAmountText(const Transaction& transaction);

}  // namespace lumarest
