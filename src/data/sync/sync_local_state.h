#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lumarest {

class AppDatabase;

// What this device alone knows about its sync, in a table of the program's
// own beside the nine ("sync_local_state", one row): never in a backup or a
// sync file, since it describes this file, not the user's data.
//
// - The ledger fingerprint, kept once computed. Triggers on the nine tables
//   (plain SQL, so every writer of the file runs them: this program, the CLI,
//   the sqlite3 shell, an older version) drop it and advance `generation` at
//   the first write after it was kept; the sync bookkeeping rows of `config`
//   do not count. A sync with nothing to do therefore reads one row instead of
//   the whole ledger.
// - The fingerprint of the data at the last sync (pushed or pulled), against
//   which "the user changed something here" is decided.
//
// Every call runs inside a transaction on the ledger worker's connection.
class SyncLocalState {
public:
    explicit SyncLocalState(AppDatabase& db) : db_(db) {}

    // At open, inside the migration's write transaction: creates the table and
    // the triggers that are missing. When a trigger was missing, writes may
    // have gone unrecorded, so the kept fingerprint is dropped.
    void ensure();

    // The ledger's fingerprint now: the kept one, or computed and kept. Inside a
    // write transaction, so that no write can slip between reading and keeping.
    std::string currentFingerprint();
    // The kept fingerprint, or nothing when a write came after it (any transaction).
    std::optional<std::string> keptFingerprint();
    // Advances at every write that dropped the kept fingerprint: equal readings
    // around some work mean nothing was written meanwhile.
    std::int64_t generation();

    std::optional<std::string> syncedFingerprint();
    void setSyncedFingerprint(const std::string& fingerprint);

    // Whether the ledger holds anything the user made (an account, card,
    // transaction, debt or recurring charge), beyond what a new ledger holds.
    bool holdsUserRecords();

    // Runs `replace`, which rewrites every table at once (a restore), without
    // the per-row triggers, then marks the ledger changed once: the same
    // outcome for a fraction of the cost on a million rows. Inside a write
    // transaction; the triggers are back before it ends.
    template <class Replace>
    void duringBulkReplace(Replace replace) {
        dropTriggers();
        replace();
        createTriggers();
        markChanged();
    }

private:
    bool triggersWhole();
    void dropTriggers();
    void createTriggers();
    void markChanged();

    AppDatabase& db_;
};

}  // namespace lumarest
