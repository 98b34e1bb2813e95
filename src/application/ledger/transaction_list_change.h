#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "domain/entities/transaction.h"

namespace lumarest {

// Whose transactions a list shows: one account's, else one card's, else all.
struct TransactionListOrigin {
    std::optional<std::string> account, card;
};

// One change of a transactions list's loaded rows, to apply in order: remove
// the rows at `removed` (positions in the list before the change, highest
// first), then insert each of `inserted` at its position (in the list after the
// change, lowest first).
struct TransactionListChange {
    std::vector<int> removed;
    std::vector<std::pair<int, Transaction>> inserted;
    bool atEnd = false;  // every row of the origin is loaded
};

}  // namespace lumarest
