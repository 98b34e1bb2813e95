#pragma once

namespace lumarest {

class AppDatabase;

// Brings the open file to the current schema version; see migration.cpp.
void migrateSchema(AppDatabase& db);

}  // namespace lumarest
