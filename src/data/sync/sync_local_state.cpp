/*
 * Keeps the ledger fingerprint in a one-row table and lets SQL triggers clear it when the ledger
 * is written. ensure() must run first, since the other methods read or update the row it creates.
 * currentFingerprint() then fills the row, the next counted write sets the fingerprint back to
 * NULL and raises the generation, and the following call computes it again. The synced fingerprint
 * sits in the same row, but neither the triggers nor markChanged() touch it.
 */
#include "data/sync/sync_local_state.h"

#include <map>
#include <vector>

#include "data/database/app_database.h"
#include "data/database/tables/table_sql.h"
#include "data/sync/ledger_fingerprint.h"
#include "data/sync/sync_bookkeeping_keys.h"

namespace lumarest {
namespace {

constexpr std::string_view kTriggerPrefix = "sync_local_state_after_";

// What every trigger does: drop the kept fingerprint, once. The condition makes
// the later rows of a large write cost a one-row read rather than a write.
constexpr std::string_view kDropKeptFingerprint =
    " BEGIN UPDATE \"sync_local_state\" SET \"fingerprint\" = NULL, \"generation\" = \"generation\" + 1; END";
constexpr std::string_view kFingerprintKept = "(SELECT \"fingerprint\" FROM \"sync_local_state\") IS NOT NULL";

// SQL condition that is true when the key of `row` ("new" or "old", as triggers name them) is not
// a bookkeeping key.
std::string notBookkeeping(std::string_view row) {
    return std::string(row) + ".\"key\" NOT IN ('" + sync_bookkeeping::kLastChecksum + "', '" +
           sync_bookkeeping::kLastSyncedAt + "')";
}

// Name to CREATE statement of each trigger, three per table.
const std::map<std::string, std::string>& triggerStatements() {
    // Built once, on the first call. triggersWhole() compares this exact text with what the
    // database holds, so a change of wording here makes the next ensure() replace the triggers of
    // an existing file.
    static const std::map<std::string, std::string> statements = [] {
        std::map<std::string, std::string> out;
        forEachTable([&]<class Row>() {
            const bool isConfig = Row::kTable == kConfigTable;
            const struct {
                const char* name;
                const char* sql;
                std::string configCondition;
            } events[] = {{"insert", "INSERT", notBookkeeping("new")},
                          {"update", "UPDATE", "(" + notBookkeeping("old") + " OR " + notBookkeeping("new") + ")"},
                          {"delete", "DELETE", notBookkeeping("old")}};
            for (const auto& event : events) {
                const std::string name = std::string(kTriggerPrefix) + event.name + "_on_" + std::string(Row::kTable);
                // With a fingerprint kept at generation 4, inserting 1000 rows raises it to 5 on
                // the first row; the other 999 find NULL and do nothing.
                std::string when(kFingerprintKept);
                if (isConfig) when += " AND " + event.configCondition;
                out[name] = "CREATE TRIGGER " + lumarest::quoted(name) + " AFTER " + event.sql + " ON " + quoted(Row::kTable) +
                            " WHEN " + when + std::string(kDropKeptFingerprint);
            }
        });
        return out;
    }();
    return statements;
}

}  // namespace

void SyncLocalState::ensure() {
    db_.execute(
        "CREATE TABLE IF NOT EXISTS \"sync_local_state\" (\"id\" INTEGER PRIMARY KEY CHECK (\"id\" = 1), "
        "\"generation\" INTEGER NOT NULL, \"fingerprint\" TEXT, \"synced_fingerprint\" TEXT)");
    // On later opens the row exists and is left as it was. The CHECK on id admits no second row,
    // which is why the statements below need no WHERE.
    db_.execute("INSERT OR IGNORE INTO \"sync_local_state\" (\"id\", \"generation\") VALUES (1, 0)");
    if (triggersWhole()) return;
    dropTriggers();
    createTriggers();
    markChanged();
}

// Compares names and full SQL, so a missing, altered or surplus trigger under the prefix makes the
// answer false.
bool SyncLocalState::triggersWhole() {
    auto stmt = db_.prepare("SELECT \"name\", \"sql\" FROM sqlite_master WHERE type = 'trigger' AND name LIKE ?1");
    stmt.bind(1, std::string(kTriggerPrefix) + "%");
    std::map<std::string, std::string> found;
    while (stmt.step()) found[stmt.text(0)] = stmt.text(1);
    return found == triggerStatements();
}

void SyncLocalState::dropTriggers() {
    // The names are collected before the first DROP, so the schema does not change while the query
    // is still reading it.
    std::vector<std::string> names;
    auto stmt = db_.prepare("SELECT \"name\" FROM sqlite_master WHERE type = 'trigger' AND name LIKE ?1");
    stmt.bind(1, std::string(kTriggerPrefix) + "%");
    while (stmt.step()) names.push_back(stmt.text(0));
    for (const auto& name : names) db_.execute("DROP TRIGGER " + lumarest::quoted(name));
}

void SyncLocalState::createTriggers() {
    // The statements have no IF NOT EXISTS and fail on a name already taken, so dropTriggers()
    // goes first.
    for (const auto& [name, sql] : triggerStatements()) db_.execute(sql);
}

void SyncLocalState::markChanged() {
    // Unlike the triggers, this advances the generation even when no fingerprint was kept.
    db_.execute("UPDATE \"sync_local_state\" SET \"fingerprint\" = NULL, \"generation\" = \"generation\" + 1");
}

std::string SyncLocalState::currentFingerprint() {
    if (auto kept = keptFingerprint()) return *kept;
    const std::string computed = computeLedgerFingerprint(db_);
    // Keeping the result does not advance the generation, and this table has no trigger of its own
    // to clear it again.
    auto stmt = db_.prepare("UPDATE \"sync_local_state\" SET \"fingerprint\" = ?1");
    stmt.bind(1, computed);
    stmt.run();
    return computed;
}

std::optional<std::string> SyncLocalState::keptFingerprint() {
    auto stmt = db_.prepare("SELECT \"fingerprint\" FROM \"sync_local_state\"");
    if (!stmt.step() || stmt.isNull(0)) return std::nullopt;
    return stmt.text(0);
}

std::int64_t SyncLocalState::generation() {
    auto stmt = db_.prepare("SELECT \"generation\" FROM \"sync_local_state\"");
    return stmt.step() ? stmt.integer(0) : 0;
}

std::optional<std::string> SyncLocalState::syncedFingerprint() {
    auto stmt = db_.prepare("SELECT \"synced_fingerprint\" FROM \"sync_local_state\"");
    if (!stmt.step() || stmt.isNull(0)) return std::nullopt;
    return stmt.text(0);
}

void SyncLocalState::setSyncedFingerprint(const std::string& fingerprint) {
    auto stmt = db_.prepare("UPDATE \"sync_local_state\" SET \"synced_fingerprint\" = ?1");
    stmt.bind(1, fingerprint);
    stmt.run();
}

bool SyncLocalState::holdsUserRecords() {
    // Each EXISTS stops at its first row, so size hardly matters. Rows in other tables, such as
    // `config`, do not count.
    auto stmt = db_.prepare(
        "SELECT EXISTS (SELECT 1 FROM \"accounts\") OR EXISTS (SELECT 1 FROM \"cards\") OR "
        "EXISTS (SELECT 1 FROM \"transactions\") OR EXISTS (SELECT 1 FROM \"debts\") OR "
        "EXISTS (SELECT 1 FROM \"recurring_charges\")");
    // A SELECT without FROM yields exactly one row, so the result of step() needs no test.
    stmt.step();
    return stmt.integer(0) != 0;
}

}  // namespace lumarest
