/*
 * Binds values to a prepared SQLite statement, steps through its rows and reads the current row's
 * columns, with failed binds and steps thrown as DatabaseError. When the handle goes away, owned_
 * decides whether the statement is finalized or made ready for its next use.
 */
#include "data/database/statement.h"

#include <sqlite3.h>

#include "data/database/sqlite_errors.h"

namespace lumarest {

Statement::Statement(sqlite3* db, sqlite3_stmt* stmt, bool* inUse, bool owned)
    : db_(db), stmt_(stmt), inUse_(inUse), owned_(owned) {}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), inUse_(other.inUse_), owned_(other.owned_) {
    // A null stmt_ keeps the moved-from destructor from finalizing or releasing the statement a
    // second time.
    other.stmt_ = nullptr;
}

Statement::~Statement() {
    if (!stmt_) return;
    if (owned_) {
        sqlite3_finalize(stmt_);
        return;
    }
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    // Lowered last, once no old row or binding remains.
    if (inUse_) *inUse_ = false;
}

void Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before step().
    check(db_, sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
}

void Statement::bind(int index, std::int64_t value) { check(db_, sqlite3_bind_int64(stmt_, index, value)); }

void Statement::bindNull(int index) { check(db_, sqlite3_bind_null(stmt_, index)); }

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw databaseError(db_, rc);
}

void Statement::run() {
    while (step()) {
    }
}

bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::string Statement::text(int column) const {
    // Fetched before the byte count, because this call may convert the value to UTF-8. NULL reads
    // as an empty string; isNull tells them apart.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

}  // namespace lumarest
