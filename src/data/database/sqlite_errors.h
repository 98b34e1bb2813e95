#pragma once

#include "data/database/database_error.h"

struct sqlite3;

namespace lumarest {

// The DatabaseError for result code `rc` on `db`, described in Spanish.
DatabaseError databaseError(sqlite3* db, int rc, const std::string& context = {});

// Throws databaseError(db, rc) unless rc is SQLITE_OK.
void check(sqlite3* db, int rc);

}  // namespace lumarest
