/*
 * Checks the SQLite file itself: the schema a first open creates, the upgrade of files at versions
 * 1 to 3, and what happens with a file of a higher version or one that is no database. The
 * database is opened when a job first uses the container, so a test can put a prepared file in
 * place beforehand. After the jobs the container is released and a raw connection inspects the
 * tables, column declarations and user_version that were left on disk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "data/database/app_database.h"
#include "data/database/database_error.h"
#include "domain/repositories/repositories.h"
#include "support/ledger_fixture.h"
#include "support/raw_sqlite.h"

namespace lumarest {
namespace {

using testing::RawSqlite;

class SchemaTest : public testing::LedgerTest {};

TEST_F(SchemaTest, FirstOpenCreatesNineEmptyTablesAtVersionFour) {
    // The value read is of no interest: any repository call makes the container open the file and
    // create the schema.
    job([&] { return container->configRepositoryProvider().get("theme_mode"); });
    reopen();  // a second open changes nothing
    job([&] { return container->configRepositoryProvider().get("theme_mode"); });
    container.reset();

    RawSqlite raw(dir / "corvalune.sqlite");
    // user_version is the number SQLite keeps in the file header for the application. The
    // migrations go by it.
    EXPECT_EQ(raw.scalar("PRAGMA user_version"), "4");
    // The file format's nine tables, then the transaction search's index (see README), FTS5's own tables
    // included, the statement import's own tables, and this device's sync state.
    EXPECT_EQ(raw.rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"),
              (std::vector<std::string>{"transactions", "accounts", "cards", "debts", "categories",
                                        "recurring_charges", "installment_history", "month_flags", "config",
                                        "transactions_search_text", "transactions_search", "transactions_search_data",
                                        "transactions_search_idx", "transactions_search_docsize",
                                        "transactions_search_config", "transactions_search_pending",
                                        "import_batches", "import_lines", "import_category_rules",
                                        "import_csv_layouts", "sync_local_state"}));
    // The check for emptiness covers the nine tables of the file format and leaves out the search,
    // import and sync tables.
    for (const char* table : {"transactions", "accounts", "cards", "debts", "categories", "recurring_charges",
                              "installment_history", "month_flags", "config"})
        EXPECT_EQ(raw.scalar(std::string("SELECT count(*) FROM \"") + table + "\""), "0") << table;
    // WAL mode is recorded in the database file, so this new connection sees the mode the
    // application chose.
    EXPECT_EQ(raw.scalar("PRAGMA journal_mode"), "wal");
}

TEST_F(SchemaTest, ColumnsAreDeclaredAsTheFileFormatRequires) {
    job([&] { return container->configRepositoryProvider().get("x"); });
    container.reset();
    RawSqlite raw(dir / "corvalune.sqlite");
    // name|type|notnull|default|pk
    EXPECT_EQ(raw.rows("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('cards')"),
              (std::vector<std::string>{"id|TEXT|1|NULL|1", "name|TEXT|1|NULL|0", "limit|INTEGER|1|NULL|0",
                                        "color|TEXT|1|NULL|0", "monthly_spent|INTEGER|1|NULL|0",
                                        "next_payment|INTEGER|1|NULL|0", "cutoff_day|INTEGER|1|31|0",
                                        "payment_due_day|INTEGER|1|15|0", "last_reset|TEXT|0|NULL|0",
                                        "created_at|INTEGER|1|NULL|0"}));
    // Defaults are reported as SQL source text, so the string default keeps its quotes ('monthly')
    // while a column without a default shows NULL.
    EXPECT_EQ(raw.rows("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info('recurring_charges') "
                       "WHERE name IN ('automatic', 'total_installments', 'frequency')"),
              (std::vector<std::string>{"automatic|INTEGER|1|NULL", "total_installments|INTEGER|0|NULL",
                                        "frequency|TEXT|1|'monthly'"}));
    // The value 2 for automatic is the only fault in this row: the columns left out are nullable
    // or have a default. The exception therefore has to come from the CHECK that admits just 0 and
    // 1.
    EXPECT_THROW(raw.exec("INSERT INTO recurring_charges (id, type, description, automatic, category, monthly_amount, "
                          "start_date, created_at) VALUES ('r', 'fixed', 'd', 2, 'food', 1, '2025-01-01', 0)"),
                 std::runtime_error);
}

// The schema of an older version, as a file made by an earlier release.
void createOldSchema(RawSqlite& raw, int version) {
    // The versions build on each other: 1 is the base, 2 adds the config table, and 3 adds the two
    // day columns to cards. None of them has recurring_charges.frequency, which is what the step
    // to version 4 supplies.
    raw.exec(R"(CREATE TABLE "transactions" ("id" TEXT NOT NULL, "type" TEXT NOT NULL, "amount" INTEGER NOT NULL,
        "description" TEXT NOT NULL, "category" TEXT NOT NULL, "card" TEXT, "account" TEXT, "transfer_id" TEXT,
        "debt_id" TEXT, "recurring_id" TEXT, "date" TEXT NOT NULL, "created_at" INTEGER NOT NULL, PRIMARY KEY ("id")))");
    // The statement is assembled in pieces because the day columns stand in the middle of the
    // table, before last_reset, and exist from version 3 on.
    raw.exec(std::string(R"(CREATE TABLE "cards" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "limit" INTEGER NOT NULL,
        "color" TEXT NOT NULL, "monthly_spent" INTEGER NOT NULL, "next_payment" INTEGER NOT NULL,)") +
             (version >= 3 ? R"("cutoff_day" INTEGER NOT NULL DEFAULT 31, "payment_due_day" INTEGER NOT NULL DEFAULT 15,)" : "") +
             R"("last_reset" TEXT, "created_at" INTEGER NOT NULL, PRIMARY KEY ("id")))");
    raw.exec(R"(CREATE TABLE "recurring_charges" ("id" TEXT NOT NULL, "type" TEXT NOT NULL, "description" TEXT NOT NULL,
        "card" TEXT, "account" TEXT, "automatic" INTEGER NOT NULL CHECK ("automatic" IN (0, 1)), "category" TEXT NOT NULL,
        "monthly_amount" INTEGER NOT NULL, "total_amount" INTEGER, "total_installments" INTEGER,
        "remaining_installments" INTEGER, "start_date" TEXT NOT NULL, "created_at" INTEGER NOT NULL, PRIMARY KEY ("id")))");
    // These tables are the same in all three old versions, so they need no condition.
    for (const char* ddl : {
             R"(CREATE TABLE "accounts" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "balance" INTEGER NOT NULL, "color" TEXT NOT NULL, "owner_type" TEXT NOT NULL, "created_at" INTEGER NOT NULL, PRIMARY KEY ("id")))",
             R"(CREATE TABLE "debts" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "debtor_name" TEXT NOT NULL, "description" TEXT NOT NULL, "amount" INTEGER NOT NULL, "debt_type" TEXT NOT NULL, "status" TEXT NOT NULL, "color" TEXT NOT NULL, "created_at" INTEGER NOT NULL, "updated_at" INTEGER NOT NULL, PRIMARY KEY ("id")))",
             R"(CREATE TABLE "categories" ("id" TEXT NOT NULL, "key" TEXT NOT NULL, "label" TEXT NOT NULL, "type" TEXT NOT NULL, "icon" TEXT NOT NULL, "color" TEXT NOT NULL, "created_at" INTEGER NOT NULL, PRIMARY KEY ("id")))",
             R"(CREATE TABLE "installment_history" ("id" TEXT NOT NULL, "type" TEXT NOT NULL, "description" TEXT NOT NULL, "card" TEXT, "category" TEXT, "monthly_amount" INTEGER NOT NULL, "total_amount" INTEGER NOT NULL, "total_installments" INTEGER NOT NULL, "final_payment_date" TEXT NOT NULL, "start_date" TEXT NOT NULL, "archived_at" INTEGER NOT NULL, PRIMARY KEY ("id")))",
             R"(CREATE TABLE "month_flags" ("key" TEXT NOT NULL, "value" TEXT NOT NULL, PRIMARY KEY ("key")))"})
        raw.exec(ddl);
    if (version >= 2) raw.exec(R"(CREATE TABLE "config" ("key" TEXT NOT NULL, "value" TEXT NOT NULL, PRIMARY KEY ("key")))");
    // The columns are named because their number depends on the version: eight in versions 1 and
    // 2, ten in version 3, where the two day columns take their defaults.
    raw.exec("INSERT INTO cards (id, name, \"limit\", color, monthly_spent, next_payment, last_reset, created_at) "
             "VALUES ('c1', 'Visa', 100000, '#000000', 0, 0, NULL, 1700000000)");
    // Without a column list the 13 values must follow the table's declared order exactly, so a
    // column added to the CREATE above needs a value here too.
    raw.exec("INSERT INTO recurring_charges VALUES ('r1', 'fixed', 'Netflix', NULL, 'Banco', 1, 'entertainment', 1599, "
             "NULL, NULL, NULL, '2024-01-05', 1700000000)");
    raw.exec("PRAGMA user_version = " + std::to_string(version));
}

// The parameter is the version of the file to start from.
class MigrationTest : public testing::LedgerTest, public ::testing::WithParamInterface<int> {};

TEST_P(MigrationTest, OlderFilesGainWhatLaterVersionsAdded) {
    const int version = GetParam();
    {
        // The prepared file has to exist, and its connection has to be closed by the end of this
        // scope, before the first job opens it for migration.
        std::filesystem::create_directories(dir.path());
        RawSqlite raw(dir / "corvalune.sqlite");
        createOldSchema(raw, version);
    }
    // Both rows are returned by value, so they can be checked after the job has ended. They were
    // written by the old schema, so reading them shows that the migration keeps existing data.
    const auto [card, charge] = job([&] {
        return std::make_pair(*container->cardRepositoryProvider().findByIdOrName("Visa"),
                              *container->recurringChargeRepositoryProvider().findById("r1"));
    });
    // For versions 1 and 2 these values come from columns the migration adds to an existing row. A
    // version 3 file already holds them, and they must come through unchanged.
    EXPECT_EQ(card.cutoffDay, 31);
    EXPECT_EQ(card.paymentDueDay, 15);
    EXPECT_EQ(charge.frequency, RecurringFrequency::monthly);
    // A version 1 file has no config table, so this write succeeds only if the migration created
    // one.
    job([&] { container->configRepositoryProvider().set("theme_mode", "light"); });
    EXPECT_EQ(job([&] { return container->configRepositoryProvider().get("theme_mode"); }), "light");
    container.reset();
    RawSqlite raw(dir / "corvalune.sqlite");
    EXPECT_EQ(raw.scalar("PRAGMA user_version"), "4");
    // Reads the columns straight from the file, which shows that the defaults are part of the
    // stored table and not filled in by the repository.
    EXPECT_EQ(raw.scalar("SELECT cutoff_day || '/' || payment_due_day FROM cards"), "31/15");
}

INSTANTIATE_TEST_SUITE_P(Versions, MigrationTest, ::testing::Values(1, 2, 3));

TEST_F(SchemaTest, NewerVersionIsUsedAsItIsAndSetToFour) {
    {
        RawSqlite raw(dir / "corvalune.sqlite");
        // Version 3 plus the frequency column gives the tables the current code needs. The file is
        // then stamped 7, so the version number is the only thing that marks it as newer.
        createOldSchema(raw, 3);
        raw.exec(R"(ALTER TABLE "recurring_charges" ADD COLUMN "frequency" TEXT NOT NULL DEFAULT 'monthly')");
        raw.exec("PRAGMA user_version = 7");
    }
    // The card is still there, so a higher version leads neither to a refusal nor to a fresh,
    // empty database. The number in the file is then set back to 4.
    EXPECT_EQ(job([&] { return container->cardRepositoryProvider().getAll().size(); }), 1u);
    container.reset();
    EXPECT_EQ(RawSqlite(dir / "corvalune.sqlite").scalar("PRAGMA user_version"), "4");
}

TEST_F(SchemaTest, AFileThatIsNotADatabaseGivesAClearErrorAndStaysUntouched) {
    std::filesystem::create_directories(dir.path());
    const std::string junk = "Esto no es una base de datos, es una lista de compras.\n";
    { std::ofstream(dir / "corvalune.sqlite") << junk; }
    try {
        job([&] { return container->accountRepositoryProvider().getAll(); });
        // FAIL() returns from the test at once, so the content check below runs only after the
        // expected error.
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("no es una base de datos"), std::string::npos) << e.what();
    }
    // The file must be the same text byte for byte: a failed open may not delete it, replace it or
    // write a database header over it.
    std::ifstream in(dir / "corvalune.sqlite");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk);
}

}  // namespace
}  // namespace lumarest
