#include "data/database/migration.h"

#include <string>

#include "data/database/app_database.h"
#include "data/database/daos/daos.h"
#include "data/database/tables/table_sql.h"
#include "data/database/transaction_search_index.h"
#include "data/import/sqlite_import_store.h"
#include "data/sync/sync_local_state.h"

namespace lumarest {
namespace {

template <class Row>
void addColumn(AppDatabase& db, std::string_view column) {
    db.execute("ALTER TABLE " + quoted(Row::kTable) + " ADD COLUMN " + columnDefinitionOf<Row>(column));
}

// Indexes the file format does not require, kept for speed on large ledgers.
// Created on every open, so files from any version (or another program) get them.
void ensureIndexes(AppDatabase& db) {
    static constexpr const char* kIndexes[] = {
        // The transactions list order, read without sorting.
        "CREATE INDEX IF NOT EXISTS \"transactions_by_date\" ON \"transactions\" (\"date\" DESC, \"created_at\" DESC)",
        // The two legs of a transfer, found without reading the whole table.
        "CREATE INDEX IF NOT EXISTS \"transactions_by_transfer_id\" ON \"transactions\" (\"transfer_id\")",
        // An account's newest movements (the wallet's tiles), in list order without sorting.
        "CREATE INDEX IF NOT EXISTS \"transactions_by_account\" ON \"transactions\" "
        "(\"account\", \"date\" DESC, \"created_at\" DESC)",
        // A search's matches largest amount first (ties in list order), without sorting.
        "CREATE INDEX IF NOT EXISTS \"transactions_by_amount\" ON \"transactions\" "
        "(\"amount\" DESC, \"date\" DESC, \"created_at\" DESC)",
        // A card's movements in list order (the transactions list narrowed to one card).
        "CREATE INDEX IF NOT EXISTS \"transactions_by_card\" ON \"transactions\" "
        "(\"card\", \"date\" DESC, \"created_at\" DESC)",
    };
    for (const char* sql : kIndexes) db.execute(sql);
    // What the month reports read, so that they never visit the table itself.
    db.execute("CREATE INDEX IF NOT EXISTS \"transactions_figures\" ON \"transactions\" "
               "(\"date\", \"created_at\", \"type\", \"amount\", \"category\")");
    // The rows date-range reads cannot serve exactly; normally none, so asking is one probe.
    db.execute("CREATE INDEX IF NOT EXISTS \"transactions_irregular\" ON \"transactions\" (\"id\") WHERE " +
               TransactionDao::irregularCondition());
    TransactionSearchIndex(db).ensure();
    SqliteImportStore::ensureTables(db);
    SyncLocalState(db).ensure();
}

}  // namespace

// Version 0 is a new file: create every table. Older versions gain what later
// versions added. A version above the current one is used as it is.
void migrateSchema(AppDatabase& db) {
    const int version = db.userVersion();
    if (version == kSchemaVersion) {
        ensureIndexes(db);
        return;
    }
    if (version == 0) {
        forEachTable([&]<class Row>() { db.execute(createTableSql<Row>()); });
    } else if (version < kSchemaVersion) {
        if (version < 2) db.execute(createTableSql<ConfigRow>());
        if (version < 3) {
            addColumn<CardsRow>(db, "cutoff_day");
            addColumn<CardsRow>(db, "payment_due_day");
        }
        if (version < 4) addColumn<RecurringChargesRow>(db, "frequency");
    }
    ensureIndexes(db);
    db.execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
}

}  // namespace lumarest
