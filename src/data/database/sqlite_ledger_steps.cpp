#include "data/database/sqlite_ledger_steps.h"

#include <sqlite3.h>

#include "data/database/app_database.h"
#include "data/database/database_error.h"

namespace lumarest {
namespace {

// Codes that say something about the step's own data, not about the file or
// the connection: the database is sound, and the next step may go ahead.
bool concernsOnlyTheStep(const DatabaseError& error) {
    switch (error.code() & 0xff) {
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
        case SQLITE_TOOBIG:
        case SQLITE_RANGE: return true;
        default: return false;
    }
}

}  // namespace

void SqliteLedgerSteps::atomically(const std::function<void()>& step) {
    try {
        TransactionScope scope(db_, TransactionMode::write);
        step();
        scope.commit();
    } catch (const DatabaseError& error) {
        // The scope has rolled the step back by now.
        if (concernsOnlyTheStep(error)) throw RowLevelError(error.what());
        throw;
    }
}

}  // namespace lumarest
