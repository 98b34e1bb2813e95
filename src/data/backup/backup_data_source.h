#pragma once

#include "data/backup/backup_payload.h"

namespace lumarest {

class AppDatabase;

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
    std::uint64_t streamAllTables(const PayloadSink& sink) { return streamPayload(db_, sink); }

    // Replaces every table with the payload's rows, in one transaction (a
    // savepoint inside the job's): when any row fails, the database holds
    // exactly what it held before and the error reaches the caller.
    void importAllTables(const BackupPayload& payload);

private:
    AppDatabase& db_;
};

}  // namespace lumarest
