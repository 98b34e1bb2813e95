#pragma once

#include <vector>

#include "domain/failures/result.h"
#include "domain/repositories/repositories.h"

namespace lumarest {

// The latest transactions: later date first, then later recorded first. Run inside a ledger job.
class GetRecentTransactionsUseCase {
public:
    explicit GetRecentTransactionsUseCase(TransactionRepository& transactions) : transactions_(transactions) {}

    // The first `limit` (all when fewer). A negative limit throws std::invalid_argument.
    Result<std::vector<Transaction>> call(int limit);

private:
    TransactionRepository& transactions_;
};

}  // namespace lumarest
