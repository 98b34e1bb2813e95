#include "data/database/migration.h"

#include <string>

#include "data/database/app_database.h"
#include "data/database/tables/table_sql.h"

namespace lumarest {
namespace {

template <class Row>
void addColumn(AppDatabase& db, std::string_view column) {
    db.execute("ALTER TABLE " + quoted(Row::kTable) + " ADD COLUMN " + columnDefinitionOf<Row>(column));
}

}  // namespace

// Version 0 is a new file: create every table. Older versions gain what later
// versions added. A version above the current one is used as it is.
void migrateSchema(AppDatabase& db) {
    const int version = db.userVersion();
    if (version == kSchemaVersion) return;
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
    db.execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
}

}  // namespace lumarest
