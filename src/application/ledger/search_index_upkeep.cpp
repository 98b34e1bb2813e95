/*
 * Walks the pending rows as a stepped worker job, one batch per step.
 */
#include "application/ledger/search_index_upkeep.h"

#include <cstdint>
#include <limits>

#include "application/ledger/ledger_worker.h"
#include "data/database/transaction_search_index.h"

namespace lumarest {

void catchUpSearchIndexInBackground(LedgerWorker& worker, AppDatabase& db, std::size_t batch) {
    // The lambda is mutable because `after` carries the last row reached from one step to the
    // next, starting below every possible rowid.
    worker.submitInSteps([&db, batch, after = std::numeric_limits<std::int64_t>::min()]() mutable {
        const auto last = TransactionSearchIndex(db).catchUpAfter(after, batch);
        if (!last) return false;
        after = *last;
        return true;
    });
}

}  // namespace lumarest
