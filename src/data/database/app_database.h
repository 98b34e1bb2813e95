#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "data/database/statement.h"
#include "domain/repositories/live_query.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lumarest {

class TransactionDao;
class AccountDao;
class CardDao;
class DebtDao;
class CategoryDao;
class RecurringChargeDao;
class InstallmentHistoryDao;
class MonthFlagsDao;
class ConfigDao;

inline constexpr int kSchemaVersion = 4;
inline constexpr std::string_view kDatabaseFileName = "corvalune.sqlite";

// How a transaction starts: a read takes a snapshot at its first read; a write
// takes the write lock at once (BEGIN IMMEDIATE), so it never fails half-way
// on another connection's lock.
enum class TransactionMode { read, write };

// The one connection to the ledger file. Opened, and migrated to the current
// schema, by the first statement. Not thread-safe: only the ledger worker uses it.
class AppDatabase {
public:
    explicit AppDatabase(std::filesystem::path file);
    ~AppDatabase();
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;

    const std::filesystem::path& file() const { return file_; }

    // A cached prepared statement. Throws DatabaseError.
    Statement prepare(std::string_view sql);
    void execute(std::string_view sql);

    // Transactions nest: the outermost is BEGIN/COMMIT, inner ones are savepoints.
    void begin(TransactionMode mode);
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }

    // The tables a transaction wrote, each with the rows it wrote.
    using WrittenTables = lumarest::WrittenTables;
    // Called after each outermost COMMIT with what it wrote.
    using CommitListener = std::function<void(const WrittenTables&)>;
    void setCommitListener(CommitListener listener) { commitListener_ = std::move(listener); }
    // Records a write the update hook cannot see (SQLite's truncate of DELETE without WHERE).
    void markWritten(std::string_view table);

    // Changes whenever another connection commits to the file.
    std::int64_t dataVersion();
    int userVersion();

    TransactionDao& transactionDao();
    AccountDao& accountDao();
    CardDao& cardDao();
    DebtDao& debtDao();
    CategoryDao& categoryDao();
    RecurringChargeDao& recurringChargeDao();
    InstallmentHistoryDao& installmentHistoryDao();
    MonthFlagsDao& monthFlagsDao();
    ConfigDao& configDao();

private:
    struct CachedStatement {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
    };
    struct Daos;

    sqlite3* connection();
    void open();
    void migrate();
    static void onUpdate(void* self, int op, const char* database, const char* table, long long rowid);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::map<std::string, CachedStatement, std::less<>> statements_;
    int depth_ = 0;
    WrittenTables written_;
    CommitListener commitListener_;
    std::unique_ptr<Daos> daos_;
};

// Begins a transaction and rolls it back unless committed (RAII).
class TransactionScope {
public:
    TransactionScope(AppDatabase& db, TransactionMode mode) : db_(db) { db_.begin(mode); }
    ~TransactionScope() {
        if (!done_) db_.rollback();
    }
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;
    void commit() {
        db_.commit();
        done_ = true;
    }

private:
    AppDatabase& db_;
    bool done_ = false;
};

}  // namespace lumarest
