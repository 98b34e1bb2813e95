#pragma once

#include <cstddef>

namespace lumarest {

class AppDatabase;
class LedgerWorker;

// Rows folded into the search index per ledger job: about 20 ms at a million rows.
inline constexpr std::size_t kSearchIndexBatch = 500;

// Folds every row pending in the search index (all of them after opening a
// file written without it) a batch per ledger job, behind whatever the user
// asks meanwhile. Searches are exact all along: they test pending rows directly.
void catchUpSearchIndexInBackground(LedgerWorker& worker, AppDatabase& db, std::size_t batch = kSearchIndexBatch);

}  // namespace lumarest
