/*
 * Keeps the records of statement imports in SQLite: batches, the transaction each imported line
 * became, category rules and remembered CSV mappings. ensureTables() must have run before the
 * other methods touch these tables. A batch is written with addBatch() and one addLine() per
 * transaction, and its id then leads back to them through transactionsOf() and removeBatch().
 * heldTransactions() joins the lines to the transactions table to give each row the bank
 * identifier it came with. Times are stored as whole seconds.
 */
#include "data/import/sqlite_import_store.h"

#include <set>

#include "data/database/app_database.h"
#include "data/database/daos/table_dao.h"
#include "data/database/transaction_search_index.h"
#include "data/repositories/mappers/mappers.h"
#include "data/sync/sync_local_state.h"
#include "domain/usecases/import/category_rules.h"

namespace lumarest {
namespace {

// Drops any fraction of a second, so an Instant that goes through the database can come back
// slightly earlier.
std::int64_t secondsOf(Instant at) {
    return std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
}
Instant instantOf(std::int64_t seconds) { return Instant(std::chrono::seconds(seconds)); }

// These words are stored in target_kind, and batchWhere() reads them back; a change here must be
// matched there.
const char* kindName(TargetKind kind) { return kind == TargetKind::account ? "account" : "card"; }

// Reads transaction rows with one more column: the bank identifier they were imported with.
class HeldTransactionDao : public TableDao<TransactionsRow> {
public:
    using TableDao::TableDao;

    std::vector<HeldTransaction> read(const std::string& sql, const std::function<void(Statement&)>& bind) {
        auto stmt = db_.prepare(sql);
        bind(stmt);
        std::vector<HeldTransaction> held;
        // Columns count from 0, so the index after the row's own columns equals their number. The
        // SELECT must therefore list columns() first and the identifier right after.
        const int fitIdColumn = columnCount<TransactionsRow>();
        while (stmt.step()) held.push_back({toEntity(TableDao::read(stmt)), stmt.text(fitIdColumn)});
        return held;
    }
    static std::string columns() { return columnList<TransactionsRow>(); }
};

}  // namespace

// IF NOT EXISTS makes this harmless to repeat, but it also means that a changed definition here
// does not alter a table that already exists.
void SqliteImportStore::ensureTables(AppDatabase& db) {
    // The inserts below give values by position, so the column order matters. The UNIQUE on
    // folded_pattern is what addRule()'s ON CONFLICT relies on, and the key on transaction_id ties
    // a transaction to one batch at most.
    static constexpr const char* kTables[] = {
        "CREATE TABLE IF NOT EXISTS \"import_batches\" (\"id\" TEXT NOT NULL PRIMARY KEY, "
        "\"created_at\" INTEGER NOT NULL, \"file_name\" TEXT NOT NULL, \"format\" TEXT NOT NULL, "
        "\"target_kind\" TEXT NOT NULL, \"target\" TEXT NOT NULL, \"line_count\" INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS \"import_lines\" (\"transaction_id\" TEXT NOT NULL PRIMARY KEY, "
        "\"batch_id\" TEXT NOT NULL, \"fitid\" TEXT NOT NULL, \"source_line\" INTEGER NOT NULL)",
        // A batch's lines, for undo.
        "CREATE INDEX IF NOT EXISTS \"import_lines_by_batch\" ON \"import_lines\" (\"batch_id\")",
        "CREATE TABLE IF NOT EXISTS \"import_category_rules\" (\"id\" TEXT NOT NULL PRIMARY KEY, "
        "\"pattern\" TEXT NOT NULL, \"folded_pattern\" TEXT NOT NULL UNIQUE, \"category\" TEXT NOT NULL, "
        "\"created_at\" INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS \"import_csv_layouts\" (\"layout\" TEXT NOT NULL PRIMARY KEY, "
        "\"mapping\" TEXT NOT NULL, \"updated_at\" INTEGER NOT NULL)",
    };
    for (const char* sql : kTables) db.execute(sql);
}

void SqliteImportStore::appendingTransactions(const std::function<void()>& record) {
    // `record` runs innermost, inside the search index's wrapper, which itself runs inside the
    // sync state's.
    SyncLocalState(db_).duringBulkReplace([&] { TransactionSearchIndex(db_).duringAppend(record); });
}

void SqliteImportStore::addBatch(const ImportBatch& batch) {
    auto stmt = db_.prepare("INSERT INTO \"import_batches\" VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    stmt.bind(1, batch.id);
    stmt.bind(2, secondsOf(batch.createdAt));
    stmt.bind(3, batch.fileName);
    stmt.bind(4, batch.format);
    stmt.bind(5, std::string_view(kindName(batch.targetKind)));
    stmt.bind(6, batch.target);
    stmt.bind(7, batch.lineCount);
    stmt.run();
}

void SqliteImportStore::addLine(const ImportedLine& line) {
    auto stmt = db_.prepare("INSERT INTO \"import_lines\" VALUES (?1, ?2, ?3, ?4)");
    stmt.bind(1, line.transactionId);
    stmt.bind(2, line.batchId);
    stmt.bind(3, line.fitId);
    stmt.bind(4, line.sourceLine);
    stmt.run();
}

// `condition` is joined to the SQL as it stands, so it should be fixed text with any value left to
// ?1. Pass `id` exactly when the condition contains ?1. Gives nullopt when no row matches.
std::optional<ImportBatch> SqliteImportStore::batchWhere(const std::string& condition,
                                                         const std::optional<std::string>& id) {
    auto stmt = db_.prepare("SELECT \"id\", \"created_at\", \"file_name\", \"format\", \"target_kind\", \"target\", "
                            "\"line_count\" FROM \"import_batches\" " + condition);
    if (id) stmt.bind(1, *id);
    if (!stmt.step()) return std::nullopt;
    // The indexes follow the SELECT list above. Any target_kind other than "card" reads as an
    // account.
    return ImportBatch{.id = stmt.text(0),
                       .createdAt = instantOf(stmt.integer(1)),
                       .fileName = stmt.text(2),
                       .format = stmt.text(3),
                       .targetKind = stmt.text(4) == "card" ? TargetKind::card : TargetKind::account,
                       .target = stmt.text(5),
                       .lineCount = static_cast<int>(stmt.integer(6))};
}

// The highest rowid is the batch inserted last; created_at could not tell apart two batches of the
// same second.
std::optional<ImportBatch> SqliteImportStore::lastBatch() { return batchWhere("ORDER BY rowid DESC LIMIT 1", {}); }

std::optional<ImportBatch> SqliteImportStore::findBatch(const std::string& id) {
    return batchWhere("WHERE \"id\" = ?1", id);
}

std::vector<std::string> SqliteImportStore::transactionsOf(const std::string& batchId) {
    // Ordered by rowid, which gives the ids in the order addLine() stored them.
    auto stmt = db_.prepare("SELECT \"transaction_id\" FROM \"import_lines\" WHERE \"batch_id\" = ?1 ORDER BY rowid");
    stmt.bind(1, batchId);
    std::vector<std::string> ids;
    while (stmt.step()) ids.push_back(stmt.text(0));
    return ids;
}

// Deletes only the import's own records; the transactions stay, so an undo needs their ids from
// transactionsOf() before this call. The two deletes run one after the other without a transaction
// opened here.
void SqliteImportStore::removeBatch(const std::string& batchId) {
    for (const char* sql : {"DELETE FROM \"import_lines\" WHERE \"batch_id\" = ?1",
                            "DELETE FROM \"import_batches\" WHERE \"id\" = ?1"}) {
        auto stmt = db_.prepare(sql);
        stmt.bind(1, batchId);
        stmt.run();
    }
}

std::vector<HeldTransaction> SqliteImportStore::heldTransactions(TargetKind kind,
                                                                 const std::vector<std::string>& references,
                                                                 const DateOnly& from, const DateOnly& to) {
    HeldTransactionDao dao(db_);
    const std::string holder = kind == TargetKind::account ? "\"account\"" : "\"card\"";
    std::string in;
    // Parameters 1 and 2 are the dates, so references start at 3: two of them give "?3, ?4". With
    // none the list is empty, and SQLite's IN () matches no row.
    for (std::size_t i = 0; i < references.size(); ++i) in += (i ? ", ?" : "?") + std::to_string(i + 3);
    // Both queries number their parameters alike, so one binder serves them.
    const auto bind = [&](Statement& stmt) {
        stmt.bind(1, from.format());
        stmt.bind(2, to.format());
        for (std::size_t i = 0; i < references.size(); ++i) stmt.bind(static_cast<int>(i + 3), references[i]);
    };
    // Within the dates, through the index on the holder and date; then the
    // rows imported with a bank identifier outside them, found by it wherever they are.
    auto held = dao.read("SELECT " + HeldTransactionDao::columns() +
                             ", coalesce(\"fitid\", '') FROM \"transactions\" LEFT JOIN \"import_lines\" ON "
                             "\"transaction_id\" = \"id\" WHERE " + holder + " IN (" + in +
                             ") AND \"date\" BETWEEN ?1 AND ?2 ORDER BY \"date\", \"created_at\", \"transactions\".rowid",
                         bind);
    // The inner join and the test on fitid leave out rows without a bank identifier. NOT BETWEEN
    // is the exact complement of the first query's range, whose ends are inclusive, so no row
    // comes back twice.
    const auto outside = dao.read("SELECT " + HeldTransactionDao::columns() +
                                      ", \"fitid\" FROM \"import_lines\" JOIN \"transactions\" ON \"transaction_id\" = "
                                      "\"id\" WHERE \"fitid\" <> '' AND " + holder + " IN (" + in +
                                      ") AND \"date\" NOT BETWEEN ?1 AND ?2",
                                  bind);
    // Appended after the sorted rows, so the full result is not in date order.
    held.insert(held.end(), outside.begin(), outside.end());
    return held;
}

std::vector<CategoryRule> SqliteImportStore::rules() {
    // Rules come in the order they were first added: updating one through addRule() keeps its
    // rowid and so its place.
    auto stmt = db_.prepare(
        "SELECT \"id\", \"pattern\", \"category\", \"created_at\" FROM \"import_category_rules\" ORDER BY rowid");
    std::vector<CategoryRule> rules;
    while (stmt.step())
        rules.push_back({stmt.text(0), stmt.text(1), stmt.text(2), instantOf(stmt.integer(3))});
    return rules;
}

// Adds a rule, or rewrites the one whose folded pattern is the same, and returns it as stored. If
// "r1" already holds the pattern and "r2" is passed, the result has the new pattern and category
// but the id and creation time of "r1".
CategoryRule SqliteImportStore::addRule(const CategoryRule& rule) {
    auto stmt = db_.prepare(
        "INSERT INTO \"import_category_rules\" VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT(\"folded_pattern\") DO "
        "UPDATE SET \"pattern\" = excluded.\"pattern\", \"category\" = excluded.\"category\" "
        "RETURNING \"id\", \"created_at\"");
    stmt.bind(1, rule.id);
    stmt.bind(2, rule.pattern);
    stmt.bind(3, foldedRulePattern(rule.pattern));
    stmt.bind(4, rule.category);
    stmt.bind(5, secondsOf(rule.createdAt));
    // This step does the insert or update and stands on the row that RETURNING gives.
    stmt.step();
    CategoryRule stored = rule;
    stored.id = stmt.text(0);
    stored.createdAt = instantOf(stmt.integer(1));
    // Steps past that row to the end, so the statement completes and is not left open.
    while (stmt.step()) {
    }
    return stored;
}

// An id that no rule has deletes nothing and is not an error.
void SqliteImportStore::removeRule(const std::string& id) {
    auto stmt = db_.prepare("DELETE FROM \"import_category_rules\" WHERE \"id\" = ?1");
    stmt.bind(1, id);
    stmt.run();
}

// Returns the mapping text just as rememberCsvMapping() stored it, or nullopt for a layout not
// seen before.
std::optional<std::string> SqliteImportStore::csvMappingFor(const std::string& layout) {
    auto stmt = db_.prepare("SELECT \"mapping\" FROM \"import_csv_layouts\" WHERE \"layout\" = ?1");
    stmt.bind(1, layout);
    if (!stmt.step()) return std::nullopt;
    return stmt.text(0);
}

void SqliteImportStore::rememberCsvMapping(const std::string& layout, const std::string& mapping, Instant at) {
    // One mapping per layout: a later one replaces the text and renews updated_at, unlike
    // addRule(), which keeps the first time.
    auto stmt = db_.prepare(
        "INSERT INTO \"import_csv_layouts\" VALUES (?1, ?2, ?3) ON CONFLICT(\"layout\") DO UPDATE SET "
        "\"mapping\" = excluded.\"mapping\", \"updated_at\" = excluded.\"updated_at\"");
    stmt.bind(1, layout);
    stmt.bind(2, mapping);
    stmt.bind(3, secondsOf(at));
    stmt.run();
}

}  // namespace lumarest
