/*
 * Checks how the ledger remembers a fingerprint of its data and how database triggers drop it when
 * the data change. The tests first call current(), which computes the fingerprint and keeps it,
 * then write through a second SQLite connection and look at kept() and generation(). The order of
 * calls matters: current() fills in what kept() reports as absent, so kept() has to be read first
 * after a write. The last test is separate and checks which rows count as the user's own records.
 */
#include <gtest/gtest.h>

#include "backup_test_support.h"
#include "data/sync/ledger_fingerprint.h"
#include "data/sync/sync_local_state.h"

namespace lumarest {
namespace {

using testing::BackupLedgerTest;
using testing::RawSqlite;

class SyncLocalStateTest : public BackupLedgerTest {
protected:
    void SetUp() override { importAll(testing::samplePayload()); }
    // Asked for on each call instead of being stored in the fixture, so it follows the container
    // in use after reopen().
    AppDatabase& db() { return container->appDatabaseProvider(); }
    // Has a side effect: when no fingerprint is kept, it computes one and stores it.
    std::string current() {
        return job([&] { return SyncLocalState(db()).currentFingerprint(); });
    }
    // Only reads the stored value, and gives nullopt once a write has dropped it.
    std::optional<std::string> kept() {
        return job([&] { return SyncLocalState(db()).keptFingerprint(); });
    }
    std::int64_t generation() {
        return job([&] { return SyncLocalState(db()).generation(); });
    }
    // A write by another program (the sqlite3 shell, another version) while this one runs.
    void writeAsAnotherProgram(const std::string& sql) {
        // Uses its own connection, closed at the end of the statement. Triggers are stored in the
        // database file, so they fire for this writer too.
        RawSqlite(file()).exec(sql);
    }
};

TEST_F(SyncLocalStateTest, TheFingerprintIsKeptUntilAnyWriterChangesAnyTable) {
    const std::string original = current();
    EXPECT_TRUE(isSha256Fingerprint(original));
    // Opening the ledger again rules out a value held only in memory.
    reopen();
    EXPECT_EQ(kept(), original) << "kept across runs";

    // One change and its undoing in each of the nine tables, by another connection.
    const struct {
        const char* change;
        const char* undo;
    } writes[] = {
        {"UPDATE transactions SET amount = amount + 1 WHERE id = 'tx-1'", "UPDATE transactions SET amount = amount - 1 WHERE id = 'tx-1'"},
        {"UPDATE accounts SET name = 'Otra' WHERE id = 'acc-1'", "UPDATE accounts SET name = 'Ahorros' WHERE id = 'acc-1'"},
        {"UPDATE cards SET last_reset = '2025-01-01' WHERE id = 'card-2'", "UPDATE cards SET last_reset = NULL WHERE id = 'card-2'"},
        {"UPDATE debts SET status = 'paid'", "UPDATE debts SET status = 'pending'"},
        {"UPDATE categories SET label = 'X' WHERE id = 'cat-1'", "UPDATE categories SET label = 'Comida' WHERE id = 'cat-1'"},
        {"UPDATE recurring_charges SET automatic = 1 WHERE id = 'rec-1'", "UPDATE recurring_charges SET automatic = 0 WHERE id = 'rec-1'"},
        {"UPDATE installment_history SET description = 'N' WHERE id = 'hist-1'",
         "UPDATE installment_history SET description = 'Nevera' WHERE id = 'hist-1'"},
        {"INSERT INTO month_flags VALUES ('otra', 'x')", "DELETE FROM month_flags WHERE key = 'otra'"},
        {"INSERT INTO config VALUES ('language_code', 'en')", "DELETE FROM config WHERE key = 'language_code'"},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.change);
        const auto before = generation();
        // The kept fingerprint must be present at this point, or the write would have nothing to
        // drop and the generation would stand still. The current() call after the previous undo
        // put it there.
        writeAsAnotherProgram(write.change);
        EXPECT_EQ(kept(), std::nullopt);
        EXPECT_GT(generation(), before);
        EXPECT_NE(current(), original);
        // Undoing the change restores the rows, not the kept value, so the equality below comes
        // from a fresh computation over the data.
        writeAsAnotherProgram(write.undo);
        EXPECT_EQ(current(), original) << "the same data, the same fingerprint";
    }
}

TEST_F(SyncLocalStateTest, TheSyncBookkeepingIsNotAChange) {
    const std::string original = current();
    const auto before = generation();
    // Insert, update and delete are each tried on bookkeeping keys because each kind of write has
    // to pass over them.
    writeAsAnotherProgram("INSERT INTO config VALUES ('sync_last_checksum', 'sha256:0')");
    writeAsAnotherProgram("UPDATE config SET value = 'otro' WHERE key = 'sync_last_checksum'");
    writeAsAnotherProgram("INSERT INTO config VALUES ('sync_last_synced_at', '2025-03-07T12:00:00.000Z')");
    writeAsAnotherProgram("DELETE FROM config WHERE key = 'sync_last_synced_at'");
    EXPECT_EQ(kept(), original);
    EXPECT_EQ(generation(), before);
    reopen();
    EXPECT_EQ(current(), original);
    // Computes from the rows directly. current() could return the kept value without looking at
    // them.
    EXPECT_EQ(job([&] { return computeLedgerFingerprint(db()); }), original)
        << "the rows left out are left out of the computation too";

    // The old key is bookkeeping and the new one is not, so the update has to be judged by the new
    // key as well.
    writeAsAnotherProgram("UPDATE config SET key = 'theme_mode_old' WHERE key = 'sync_last_checksum'");
    EXPECT_EQ(kept(), std::nullopt) << "a bookkeeping row renamed into data is data";
}

TEST_F(SyncLocalStateTest, AMissingTriggerIsPutBackAtOpenAndTheKeptFingerprintDropped) {
    // The result is ignored; the call is there so that a kept fingerprint exists to be dropped.
    current();
    writeAsAnotherProgram("DROP TRIGGER sync_local_state_after_update_on_accounts");
    writeAsAnotherProgram("UPDATE accounts SET balance = 1");  // unrecorded
    // With the trigger gone the balance changed without dropping anything, so the kept value no
    // longer fits the data. Opening the ledger has to discard it as well as put the trigger back.
    reopen();
    EXPECT_EQ(kept(), std::nullopt) << "writes may have gone unrecorded";
    const std::string now = current();
    writeAsAnotherProgram("UPDATE accounts SET balance = 2");
    EXPECT_EQ(kept(), std::nullopt) << "the trigger is back";
    EXPECT_NE(current(), now);
}

TEST_F(SyncLocalStateTest, ABulkReplaceMarksTheLedgerChangedOnce) {
    current();
    const auto before = generation();
    job([&] {
        // Two statements that touch many rows count as one change here, and the kept fingerprint
        // is dropped once for the whole block.
        SyncLocalState(db()).duringBulkReplace([&] {
            db().execute("UPDATE accounts SET balance = balance + 1");
            db().execute("UPDATE transactions SET amount = amount + 1");
        });
    });
    EXPECT_EQ(kept(), std::nullopt);
    // From a generation g, the bulk replace gives g + 1. The next write finds nothing kept and
    // leaves it there, then current() keeps a value again and the write after it gives g + 2.
    EXPECT_EQ(generation(), before + 1);
    writeAsAnotherProgram("UPDATE accounts SET balance = 0");
    EXPECT_EQ(generation(), before + 1) << "the fingerprint was not kept again, nothing to drop";
    current();
    writeAsAnotherProgram("UPDATE accounts SET balance = 1");
    EXPECT_EQ(generation(), before + 2) << "the triggers are back";
}

TEST(SyncLocalStateRecords, AreWhatTheUserMadeNotWhatANewLedgerHolds) {
    // The first two cases are the negative ones: an empty ledger, and one holding only categories,
    // settings and month flags. The others each add a single row to one table, which must be
    // enough on its own.
    const struct {
        const char* what;
        const char* sql;
        bool holds;
    } cases[] = {
        {"a new ledger", "SELECT 1", false},
        {"seeded categories and settings",
         "INSERT INTO categories (id, key, label, type, icon, color, created_at) VALUES ('c', 'food', 'Comida', 'both', "
         "'🍔', '#f00', 1); INSERT INTO config VALUES ('theme_mode', 'dark'); "
         "INSERT INTO month_flags VALUES ('monthly_init', '2025-03')",
         false},
        {"an account",
         "INSERT INTO accounts (id, name, balance, color, owner_type, created_at) VALUES ('a', 'A', 0, '#fff', 'own', 1)",
         true},
        {"a card",
         "INSERT INTO cards (id, name, \"limit\", color, monthly_spent, next_payment, cutoff_day, payment_due_day, "
         "created_at) VALUES ('c', 'C', 0, '#fff', 0, 0, 31, 15, 1)",
         true},
        {"a transaction",
         "INSERT INTO transactions (id, type, amount, description, category, date, created_at) VALUES "
         "('t', 'expense', 1, '', 'food', '2025-03-07', 1)",
         true},
        {"a debt",
         "INSERT INTO debts (id, name, debtor_name, description, amount, debt_type, status, color, created_at, "
         "updated_at) VALUES ('d', 'D', 'Ana', '', 1, 'contra', 'pending', '#fff', 1, 1)",
         true},
        {"a recurring charge",
         "INSERT INTO recurring_charges (id, type, description, automatic, category, monthly_amount, start_date, "
         "created_at, frequency) VALUES ('r', 'fixed', '', 0, 'food', 1, '2025-03-07', 1, 'monthly')",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new ledger per case, so rows from one case cannot make the next one true.
        testing::TestLedger ledger;
        // The empty job opens the ledger through the worker first, so its tables exist before the
        // raw connection inserts into them.
        ledger.job([] {});
        RawSqlite(ledger.file()).exec(c.sql);
        auto& db = ledger.c().appDatabaseProvider();
        EXPECT_EQ(ledger.job([&] { return SyncLocalState(db).holdsUserRecords(); }), c.holds);
    }
}

}  // namespace
}  // namespace lumarest
