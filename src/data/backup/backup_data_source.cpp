#include "data/backup/backup_data_source.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/database/app_database.h"
#include "data/database/daos/table_dao.h"
#include "data/database/transaction_search_index.h"
#include "data/sync/sync_local_state.h"

namespace lumarest {
namespace {

void deleteAll(AppDatabase& db, std::string_view table) {
    db.execute("DELETE FROM " + quoted(table));
    db.markWritten(table);  // a DELETE without WHERE escapes the update hook
}

// Runs `write` without the indexes on the nine tables (other than their keys),
// then creates them again as they were: one sort each instead of upkeep on
// every row. Whatever created them (this program or another client), they come
// back. `created(index, of)` follows the creation, counting the search index
// built after them as one more; returns how many there were.
template <class Write>
std::size_t withoutIndexes(AppDatabase& db, Write write, const RebuildProgress& created) {
    std::vector<std::pair<std::string, std::string>> indexes;
    {
        std::string tables;
        forEachTable([&]<class Row>() { tables += (tables.empty() ? "'" : ", '") + std::string(Row::kTable) + "'"; });
        auto stmt = db.prepare("SELECT \"name\", \"sql\" FROM \"sqlite_master\" WHERE \"type\" = 'index' AND "
                               "\"sql\" IS NOT NULL AND \"tbl_name\" IN (" + tables + ")");
        while (stmt.step()) indexes.emplace_back(stmt.text(0), stmt.text(1));
    }
    for (const auto& [name, sql] : indexes) db.execute("DROP INDEX " + lumarest::quoted(name));
    write();
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        db.execute(indexes[i].second);
        if (created) created(i + 1, indexes.size() + 1);
    }
    return indexes.size();
}

}  // namespace

BackupPayload BackupDataSource::exportAllTables() {
    BackupPayload payload;
    forEachTable([&]<class Row>() { payload.rows<Row>() = TableDao<Row>(db_).selectAll(); });
    return payload;
}

std::uint64_t BackupDataSource::countAllRows() {
    std::uint64_t rows = 0;
    forEachTable([&]<class Row>() { rows += static_cast<std::uint64_t>(TableDao<Row>(db_).count()); });
    return rows;
}

void BackupDataSource::importAllTables(const BackupPayload& payload) {
    replaceAllTables([&](const PayloadTableStarts& tableStarts, const PayloadRowSink& sink) {
        forEachTable([&]<class Row>() {
            tableStarts(Row::kTable);
            for (const auto& row : payload.rows<Row>()) sink(PayloadRow(row));
        });
    });
}

std::uint64_t BackupDataSource::importAllTables(std::istream& payloadText, const std::function<void()>& verify,
                                                const RebuildProgress& rebuilt) {
    return replaceAllTables(
        [&](const PayloadTableStarts& tableStarts, const PayloadRowSink& sink) {
            try {
                readPayload(payloadText, tableStarts, sink);
            } catch (...) {
                verify();  // a payload that is not authentic says so, whatever broke first
                throw;
            }
            verify();
        },
        rebuilt);
}

std::uint64_t BackupDataSource::replaceAllTables(
    const std::function<void(const PayloadTableStarts&, const PayloadRowSink&)>& feed, const RebuildProgress& rebuilt) {
    TransactionScope transaction(db_, TransactionMode::write);
    std::uint64_t rows = 0;
    std::set<std::string, std::less<>> started;
    const PayloadTableStarts tableStarts = [&](std::string_view table) {
        // A table named twice in the payload: its later list is the one that counts.
        if (!started.emplace(table).second) deleteAll(db_, table);
    };
    const PayloadRowSink sink = [&](PayloadRow&& row) {
        // Upsert on the key: when the payload holds a key twice, the later row wins.
        std::visit([&]<class Row>(const Row& r) { TableDao<Row>(db_).upsert(r); }, row);
        ++rows;
    };
    // Without the per-row triggers and indexes, the deletions empty each table at
    // once and the insertions only append; everything is built again once at the end.
    std::size_t indexes = 0;
    SyncLocalState(db_).duringBulkReplace([&] {
        TransactionSearchIndex(db_).duringBulkReplace([&] {
            indexes = withoutIndexes(
                db_,
                [&] {
                    forEachTable([&]<class Row>() { deleteAll(db_, Row::kTable); });
                    feed(tableStarts, sink);
                },
                rebuilt);
        });
    });
    if (rebuilt) rebuilt(indexes + 1, indexes + 1);  // the search index
    transaction.commit();
    return rows;
}

}  // namespace lumarest
