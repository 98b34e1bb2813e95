/*
 * Moves the whole ledger between files in two directions. Copying out opens two connections of its
 * own and lets SQLite's backup transfer the pages, so it shares no state with AppDatabase.
 * Restoring works on AppDatabase's own connection: it attaches the copy under a fixed schema name,
 * then refills table after table by SQL inside one write transaction. The attach comes before that
 * transaction and the detach after it.
 */
#include "data/database/ledger_copy.h"

#include <sqlite3.h>

#include <memory>

#include "data/database/app_database.h"
#include "data/database/sqlite_errors.h"
#include "data/database/tables/table_sql.h"
#include "data/database/transaction_search_index.h"
#include "data/sync/sync_local_state.h"

namespace lumarest {
namespace {

constexpr const char* kCopySchema = "ledger_copy";

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

Connection openFile(const std::filesystem::path& file, int flags, const std::string& context) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // Owned before the result is checked: a failed open usually still yields a handle, which
    // carries the error text and must be closed.
    Connection db(raw);
    if (rc != SQLITE_OK) throw databaseError(db.get(), rc, context);
    sqlite3_extended_result_codes(db.get(), 1);
    check(db.get(), sqlite3_busy_timeout(db.get(), 5000));
    return db;
}

// Detaches the copy when it goes, after the transaction has ended.
struct Attached {
    AppDatabase& db;
    ~Attached() {
        try {
            db.execute(std::string("DETACH DATABASE ") + kCopySchema);
        } catch (...) {
            // Left attached, it goes with the connection; the next attach fails with SQLite's message.
        }
    }
};

template <class Row>
void replaceRows(AppDatabase& db) {
    const std::string table = quoted(Row::kTable);
    db.execute("DELETE FROM main." + table);
    db.markWritten(Row::kTable);  // a DELETE without WHERE escapes the update hook
    // List order falls back on rowid, so two transactions with equal date and created_at could
    // swap places if rowids were assigned afresh.
    const std::string columns = "rowid, " + columnList<Row>();
    db.execute("INSERT INTO main." + table + " (" + columns + ") SELECT " + columns + " FROM " + kCopySchema + "." +
               table + " ORDER BY rowid");
}

}  // namespace

void copyCommittedLedger(const std::filesystem::path& ledgerFile, const std::filesystem::path& destination) {
    const std::string context = "No se pudo copiar la base de datos en " + destination.string();
    const Connection source = openFile(ledgerFile, SQLITE_OPEN_READONLY, context);
    const Connection target = openFile(destination, SQLITE_OPEN_READWRITE, context);
    sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
    if (!backup) throw databaseError(target.get(), sqlite3_errcode(target.get()), context);
    // -1 copies all remaining pages in one call; success is SQLITE_DONE, not SQLITE_OK.
    const int stepped = sqlite3_backup_step(backup, -1);
    // Runs before either check can throw, because the backup object must be freed before its
    // connections close.
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) throw databaseError(source.get(), stepped, context);
    if (finished != SQLITE_OK) throw databaseError(target.get(), finished, context);
}

void restoreTablesFromCopy(AppDatabase& db, const std::filesystem::path& copy,
                           const std::function<void()>& beforeReplacing) {
    {
        auto attach = db.prepare(std::string("ATTACH DATABASE ?1 AS ") + kCopySchema);
        attach.bind(1, copy.string());
        attach.run();
    }
    // Declared before the transaction, so it is destroyed after it: commit or rollback comes
    // first, then DETACH.
    const Attached attached{db};
    TransactionScope transaction(db, TransactionMode::write);
    // If this throws, no table has been touched yet and the scope rolls back.
    beforeReplacing();
    // Every row is new: without the per-row triggers, and indexed once at the
    // end rather than left for searches to scan.
    SyncLocalState(db).duringBulkReplace([&] {
        TransactionSearchIndex(db).duringBulkReplace([&] { forEachTable([&]<class Row>() { replaceRows<Row>(db); }); });
    });
    transaction.commit();
}

}  // namespace lumarest
