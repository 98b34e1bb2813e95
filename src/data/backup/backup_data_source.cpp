#include "data/backup/backup_data_source.h"

#include "data/database/app_database.h"
#include "data/database/daos/table_dao.h"
#include "data/database/transaction_search_index.h"

namespace lumarest {
namespace {

// Deletions run from the rows that refer to others to the rows referred to,
// insertions the other way round.
template <class Row>
void deleteAll(AppDatabase& db) {
    db.execute("DELETE FROM " + quoted(Row::kTable));
    db.markWritten(Row::kTable);  // a DELETE without WHERE escapes the update hook
}

template <class Row>
void insertAll(AppDatabase& db, const BackupPayload& payload) {
    TableDao<Row> dao(db);
    // Upsert on the key: when the payload holds a key twice, the later row wins.
    for (const auto& row : payload.rows<Row>()) dao.upsert(row);
}

}  // namespace

BackupPayload BackupDataSource::exportAllTables() {
    BackupPayload payload;
    forEachTable([&]<class Row>() { payload.rows<Row>() = TableDao<Row>(db_).selectAll(); });
    return payload;
}

void BackupDataSource::importAllTables(const BackupPayload& payload) {
    TransactionScope transaction(db_, TransactionMode::write);
    deleteAll<TransactionsRow>(db_);
    deleteAll<RecurringChargesRow>(db_);
    deleteAll<InstallmentHistoryRow>(db_);
    deleteAll<AccountsRow>(db_);
    deleteAll<CardsRow>(db_);
    deleteAll<DebtsRow>(db_);
    deleteAll<CategoriesRow>(db_);
    deleteAll<MonthFlagsRow>(db_);
    deleteAll<ConfigRow>(db_);
    insertAll<AccountsRow>(db_, payload);
    insertAll<CardsRow>(db_, payload);
    insertAll<DebtsRow>(db_, payload);
    insertAll<CategoriesRow>(db_, payload);
    insertAll<TransactionsRow>(db_, payload);
    insertAll<RecurringChargesRow>(db_, payload);
    insertAll<InstallmentHistoryRow>(db_, payload);
    insertAll<MonthFlagsRow>(db_, payload);
    insertAll<ConfigRow>(db_, payload);
    // Every row is new: index them now rather than leave searches scanning until the next open.
    TransactionSearchIndex(db_).catchUp();
    transaction.commit();
}

}  // namespace lumarest
