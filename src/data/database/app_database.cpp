/*
 * Owns one SQLite connection, opened and migrated on first use, and hands out the DAOs built on
 * it. SQL goes through prepare(), which caches statements by their text and calls connection(), so
 * the first query triggers open(). begin(), commit() and rollback() nest by a depth counter: the
 * outermost level is a real transaction, inner ones are savepoints. Written rows are gathered by
 * table meanwhile; the outermost commit passes them to the listener, and a full rollback discards
 * them.
 */
#include "data/database/app_database.h"

#include <sqlite3.h>

#include <system_error>

#include "data/database/daos/daos.h"
#include "data/database/migration.h"
#include "data/database/sqlite_errors.h"
#include "platform/private_files.h"

namespace lumarest {

struct AppDatabase::Daos {
    explicit Daos(AppDatabase& db)
        : transactions(db), accounts(db), cards(db), debts(db), categories(db), recurringCharges(db),
          installmentHistory(db), monthFlags(db), config(db) {}
    TransactionDao transactions;
    AccountDao accounts;
    CardDao cards;
    DebtDao debts;
    CategoryDao categories;
    RecurringChargeDao recurringCharges;
    InstallmentHistoryDao installmentHistory;
    MonthFlagsDao monthFlags;
    ConfigDao config;
};

AppDatabase::AppDatabase(std::filesystem::path file) : file_(std::move(file)), daos_(std::make_unique<Daos>(*this)) {}

AppDatabase::~AppDatabase() {
    // Statements go before the connection: sqlite3_close_v2 keeps a connection alive while any of
    // its statements remain.
    for (auto& [sql, cached] : statements_) sqlite3_finalize(cached.stmt);
    if (db_) sqlite3_close_v2(db_);
}

sqlite3* AppDatabase::connection() {
    if (!db_) open();
    return db_;
}

void AppDatabase::open() {
    const std::string context = "No se pudo abrir la base de datos " + file_.string();
    // A failure here shows as SQLite's own when it opens the file.
    std::error_code ec;
    if (file_.has_parent_path()) createPrivateDirectories(file_.parent_path(), ec);
    createPrivateFileIfMissing(file_);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        // The error text is read from the connection, so it is built before the close. SQLite
        // usually returns a handle even when opening fails, and it must be closed too.
        auto error = databaseError(db, rc, context);
        sqlite3_close_v2(db);
        throw error;
    }
    try {
        sqlite3_extended_result_codes(db, 1);
        // A second process (the CLI beside the app) may hold the lock for a moment.
        check(db, sqlite3_busy_timeout(db, 5000));
        // WAL with a synced commit: a write reported as done survives a crash of
        // the process or of the machine. A page cache of up to 32 MiB holds a
        // ledger of a few hundred thousand transactions, so the reports' reads
        // through the date index (rows in random places) stay in memory.
        for (const char* pragma : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", "PRAGMA cache_size = -32768"}) {
            // SQLite cannot switch to WAL inside a transaction, so this runs before the migration
            // begins one.
            const int prc = sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
            if (prc != SQLITE_OK) throw databaseError(db, prc, context);
        }
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    // Set before migrating, because begin() reaches connection(), which would enter open() again
    // while db_ is null.
    db_ = db;
    try {
        TransactionScope migration(*this, TransactionMode::write);
        migrateSchema(*this);
        migration.commit();
    } catch (...) {
        // The cached statements belong to the connection being closed. With db_ null again, the
        // next connection() call retries the whole opening.
        for (auto& [sql, cached] : statements_) sqlite3_finalize(cached.stmt);
        statements_.clear();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
    written_.clear();
    // Registered after the migration, so the rows it changes are not recorded here. SQLite keeps
    // `this`, so the object must stay at its address.
    sqlite3_update_hook(db_, &AppDatabase::onUpdate, this);
}

void AppDatabase::onUpdate(void* self, int, const char*, const char* table, long long rowid) {
    auto& written = static_cast<AppDatabase*>(self)->written_;
    auto it = written.find(std::string_view(table));
    if (it == written.end()) it = written.emplace(table, WrittenRows{}).first;
    it->second.add(rowid);
}

Statement AppDatabase::prepare(std::string_view sql) {
    sqlite3* db = connection();
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        sqlite3_stmt* stmt = nullptr;
        check(db, sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                                     nullptr));
        it = statements_.emplace(std::string(sql), CachedStatement{stmt, false}).first;
    }
    if (it->second.inUse) {
        // The same SQL is already being stepped (a nested read): use a one-off copy.
        sqlite3_stmt* stmt = nullptr;
        check(db, sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr));
        return Statement(db, stmt, nullptr, true);
    }
    it->second.inUse = true;
    return Statement(db, it->second.stmt, &it->second.inUse, false);
}

void AppDatabase::execute(std::string_view sql) { prepare(sql).run(); }

void AppDatabase::begin(TransactionMode mode) {
    // IMMEDIATE takes the write lock at the start, while a plain BEGIN waits for the first
    // statement that needs a lock. Savepoints take the depth before the increment: the second
    // level is sp1, the third sp2.
    if (depth_ == 0) execute(mode == TransactionMode::write ? "BEGIN IMMEDIATE" : "BEGIN");
    else execute("SAVEPOINT sp" + std::to_string(depth_));
    ++depth_;
}

void AppDatabase::commit() {
    if (depth_ > 1) {
        execute("RELEASE sp" + std::to_string(depth_ - 1));
        --depth_;
        return;
    }
    execute("COMMIT");
    depth_ = 0;
    if (written_.empty()) return;
    // Depth and set are reset before the listener runs, so a transaction it starts is an outermost
    // one with its own record.
    const auto written = std::move(written_);
    written_.clear();
    if (commitListener_) commitListener_(written);
}

void AppDatabase::rollback() {
    // Called from destructors: never throws. A failed ROLLBACK leaves SQLite's
    // own automatic rollback in charge.
    try {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, hence the RELEASE. At the
        // outer level, autocommit being on means SQLite has already ended the transaction, so
        // there is nothing to roll back.
        if (depth_ > 1) {
            const std::string sp = "sp" + std::to_string(depth_ - 1);
            execute("ROLLBACK TO " + sp);
            execute("RELEASE " + sp);
        } else if (db_ && !sqlite3_get_autocommit(db_)) {
            execute("ROLLBACK");
        }
    } catch (...) {
    }
    if (depth_ > 0) --depth_;
    if (depth_ == 0) written_.clear();
}

// For writes the update hook does not report, such as a DELETE without WHERE that SQLite does by
// truncating the table: the table counts as changed, its rows as unknown.
void AppDatabase::markWritten(std::string_view table) {
    auto it = written_.find(table);
    if (it == written_.end()) it = written_.emplace(std::string(table), WrittenRows{}).first;
    it->second.markUnknown();
}

// The value changes when another connection commits to the file, not for commits made here, so
// compare two readings from this connection.
std::int64_t AppDatabase::dataVersion() {
    auto stmt = prepare("PRAGMA data_version");
    stmt.step();
    return stmt.integer(0);
}

int AppDatabase::userVersion() {
    auto stmt = prepare("PRAGMA user_version");
    stmt.step();
    return static_cast<int>(stmt.integer(0));
}

TransactionDao& AppDatabase::transactionDao() { return daos_->transactions; }
AccountDao& AppDatabase::accountDao() { return daos_->accounts; }
CardDao& AppDatabase::cardDao() { return daos_->cards; }
DebtDao& AppDatabase::debtDao() { return daos_->debts; }
CategoryDao& AppDatabase::categoryDao() { return daos_->categories; }
RecurringChargeDao& AppDatabase::recurringChargeDao() { return daos_->recurringCharges; }
InstallmentHistoryDao& AppDatabase::installmentHistoryDao() { return daos_->installmentHistory; }
MonthFlagsDao& AppDatabase::monthFlagsDao() { return daos_->monthFlags; }
ConfigDao& AppDatabase::configDao() { return daos_->config; }

}  // namespace lumarest
