#pragma once

#include <filesystem>
#include <functional>

namespace lumarest {

class AppDatabase;

// Writes the last committed state of the ledger file `ledgerFile` into
// `destination` (an existing private file, overwritten), with SQLite's
// online backup over a connection of its own. It may therefore run inside a
// job of the ledger worker: when that job holds the write lock and has not
// written yet, the copy is exactly what the job is about to replace. Throws
// DatabaseError.
void copyCommittedLedger(const std::filesystem::path& ledgerFile, const std::filesystem::path& destination);

// On the ledger worker's connection, outside any transaction: attaches
// `copy` (a file made by copyCommittedLedger) and, in one write transaction,
// runs `beforeReplacing`, then replaces every row of the nine tables with
// the copy's, rowids included, and catches the search index up; detaches it
// in every case. A failure leaves the ledger as it was. Throws DatabaseError.
void restoreTablesFromCopy(AppDatabase& db, const std::filesystem::path& copy,
                           const std::function<void()>& beforeReplacing);

}  // namespace lumarest
