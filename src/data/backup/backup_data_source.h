#pragma once

#include "data/backup/backup_payload.h"

namespace lumarest {

class AppDatabase;

using RebuildProgress = std::function<void(std::size_t built, std::size_t total)>;

// Reads and replaces the whole database as one payload. Like the
// repositories, it is used inside ledger jobs (LedgerWorker), which give the
// export one consistent snapshot and the import one transaction.
class BackupDataSource {
public:
    explicit BackupDataSource(AppDatabase& db) : db_(db) {}

    // Every row of every table, in storage order.
    BackupPayload exportAllTables();
    // The same as the payload's JSON text, handed to `sink` in pieces as the
    // rows are read (streamPayload); returns the number of rows.
    std::uint64_t streamAllTables(const PayloadSink& sink, const PayloadRowsRead& rowsRead = {}) {
        return streamPayload(db_, sink, rowsRead);
    }
    // The rows of the nine tables, by their counts alone: the total an export's progress goes to.
    std::uint64_t countAllRows();

    // Replaces every table with the payload's rows, in one transaction (a
    // savepoint inside the job's): when any row fails, the database holds
    // exactly what it held before and the error reaches the caller. The
    // program's indexes and the search index are built afresh after the rows.
    void importAllTables(const BackupPayload& payload);
    // The same from the payload's JSON text, read from `payloadText` as it comes
    // (readPayload) and written row by row. `verify` runs after the last row,
    // and first of all when anything fails: it throws when the payload is not
    // authentic, and then nothing is kept. Returns the number of rows.
    // `rebuilt` follows the building after the rows: (indexes and search index
    // built, of how many), on the job's thread.
    std::uint64_t importAllTables(std::istream& payloadText, const std::function<void()>& verify,
                                  const RebuildProgress& rebuilt = {});

private:
    // Empties the nine tables, then `feed` writes the rows, all in one
    // transaction (a savepoint inside the job's). The per-row triggers and the
    // indexes other than the keys are set aside meanwhile and built once after.
    std::uint64_t replaceAllTables(const std::function<void(const PayloadTableStarts&, const PayloadRowSink&)>& feed,
                                   const RebuildProgress& rebuilt = {});

    AppDatabase& db_;
};

}  // namespace lumarest
