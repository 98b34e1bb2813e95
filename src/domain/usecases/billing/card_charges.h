#pragma once

#include <string>
#include <vector>

#include "domain/entities/transaction.h"

namespace lumarest {

// The sum of the card charges in `transactions` that name `cardName` exactly
// and are dated after `after` and on or before `onOrBefore`: one statement.
Money sumCardCharges(const std::vector<Transaction>& transactions, const std::string& cardName,
                     const DateOnly& after, const DateOnly& onOrBefore);

}  // namespace lumarest
