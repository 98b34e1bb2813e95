/*
 * Tests how the whole ledger is exported to a BackupPayload and imported again. An import replaces
 * the content of all nine tables in one transaction, so it either takes effect completely or
 * changes nothing. Export follows storage order, which lets a payload be compared row by row and
 * gives the same checksum for the same data. Some tests close the container and alter the file
 * through raw SQLite, to produce states that the repositories would not write.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "backup_test_support.h"
#include "data/backup/backup_crypto.h"
#include "data/backup/backup_encryptor.h"
#include "data/backup/sync_checksum.h"
#include "data/database/database_error.h"
#include "domain/failures/backup_exceptions.h"
#include "domain/repositories/repositories.h"

namespace lumarest {
namespace {

using testing::RawSqlite;

class BackupDataSourceTest : public testing::BackupLedgerTest {};

TEST_F(BackupDataSourceTest, AnEmptyDatabaseExportsNineEmptyTablesAndImportingThemEmptiesEverything) {
    EXPECT_EQ(exportAll(), BackupPayload{});
    // The tables are filled first so that importing the empty payload has something to remove.
    importAll(testing::samplePayload());
    importAll(BackupPayload{});
    // Lines of the dump that begin with "== " are table headings; any other line is a row that
    // survived the import.
    for (const auto& line : dump()) EXPECT_EQ(line.rfind("== ", 0), 0u) << "left after importing nothing: " << line;
}

TEST_F(BackupDataSourceTest, ImportThenExportGivesTheSameRowsInTheSameOrder) {
    const auto payload = testing::samplePayload();
    importAll(payload);
    EXPECT_EQ(exportAll(), payload);
    reopen();
    EXPECT_EQ(exportAll(), payload) << "committed to the file";
    EXPECT_EQ(job([&] { return container->configRepositoryProvider().get("backup_frequency"); }), "daily");
}

TEST_F(BackupDataSourceTest, ExportIsInStorageOrderNotKeyOrder) {
    job([&] {
        auto& config = container->configRepositoryProvider();
        config.set("zeta", "1");
        config.set("alfa", "2");
        config.set("zeta", "3");  // an update keeps the row's place
    });
    const auto config = exportAll().rows<ConfigRow>();
    ASSERT_EQ(config.size(), 2u);
    // Sorting by key would put alfa first. The row for zeta was inserted earlier and updating it
    // did not move it.
    EXPECT_EQ(config[0], (ConfigRow{"zeta", "3"}));
    EXPECT_EQ(config[1], (ConfigRow{"alfa", "2"}));
}

TEST_F(BackupDataSourceTest, ARepeatedKeyKeepsTheLaterRowInTheFirstPlace) {
    BackupPayload payload;
    payload.rows<ConfigRow>() = {{"a", "viejo"}, {"b", "x"}, {"a", "nuevo"}};
    importAll(payload);
    // The second a changes the value of the existing row. Deleting and inserting it again would
    // have placed it after b.
    EXPECT_EQ(exportAll().rows<ConfigRow>(), (std::vector<ConfigRow>{{"a", "nuevo"}, {"b", "x"}}));
}

TEST_F(BackupDataSourceTest, ImportReplacesEverySettingWithTheOtherDevicesOnes) {
    job([&] {
        auto& config = container->configRepositoryProvider();
        config.set("theme_mode", "dark");
        config.set("llm_model_name", "solo-aqui");
    });
    const auto payload = testing::samplePayload();
    importAll(payload);
    // The lists must be equal, so a setting of this device that was merged in or left behind would
    // fail here.
    EXPECT_EQ(exportAll().rows<ConfigRow>(), payload.rows<ConfigRow>());
}

TEST_F(BackupDataSourceTest, AFailureAtTheLastInsertLeavesThePreviousDataExactly) {
    importAll(testing::samplePayload());
    // Moves the ledger away from the sample. Without this, a failed import that had left the
    // sample's rows behind would look the same as a proper rollback.
    job([&] {
        container->accountRepositoryProvider().remove("acc-2");
        container->configRepositoryProvider().set("only_before", "yes");
    });
    const auto before = dump();
    {
        // Another SQLite client's trigger makes the very last write fail.
        container.reset();
        RawSqlite(dir / "corvalune.sqlite")
            .exec("CREATE TRIGGER refuse AFTER INSERT ON config WHEN NEW.key = 'sync_enabled' "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        container = open();
    }
    // RAISE(ABORT) undoes only the statement that failed. The deletes and inserts before it are
    // undone by rolling back the import's transaction, which the comparison of dumps checks.
    EXPECT_THROW(importAll(testing::samplePayload()), DatabaseError);
    EXPECT_EQ(dump(), before);
}

TEST_F(BackupDataSourceTest, ChecksumIsStableMatchesTheEnvelopeAndFollowsChanges) {
    importAll(testing::samplePayload());
    const auto checksum = [&] { return job([&] { return SyncChecksum::compute(source()); }); };
    const std::string first = checksum();
    EXPECT_EQ(checksum(), first);
    // The checksum is taken over the encoded payload before encryption, so the password and the
    // iteration count used here have no influence on it.
    const auto envelope = nlohmann::json::parse(BackupEncryptor::encrypt("x", exportAll(), {.iterations = 1000}));
    EXPECT_EQ(envelope["checksum"], first);
    EXPECT_EQ(first, "sha256:" + backup_crypto::sha256Hex(encodePayload(testing::samplePayload())));
    // The settings are part of the payload, so even storing the checksum among them changes the
    // next one computed.
    job([&] { container->configRepositoryProvider().set("sync_last_checksum", first); });
    EXPECT_NE(checksum(), first);
}

TEST_F(BackupDataSourceTest, InvalidUtf8WrittenByAnotherClientStillExportsAndRestores) {
    importAll(testing::samplePayload());
    container.reset();
    RawSqlite(dir / "corvalune.sqlite")
        .exec("UPDATE transactions SET description = CAST(X'436166E920' || X'FF' AS TEXT) WHERE id = 'tx-1'");
    container = open();

    const auto envelope = BackupEncryptor::encrypt("clave", exportAll(), {.iterations = 1000});
    const auto restored = BackupEncryptor::decrypt(envelope, "clave");
    // The bytes E9 and FF are both invalid here: E9 needs continuation bytes but a space follows,
    // and FF never occurs in UTF-8. Each is replaced by U+FFFD, written as EF BF BD, and the text
    // around them stays.
    EXPECT_EQ(restored.rows<TransactionsRow>()[0].description, "Caf\xef\xbf\xbd \xef\xbf\xbd");
    importAll(restored);
    // Once replaced, the text is valid, so a further round trip no longer changes it.
    EXPECT_EQ(exportAll(), restored);
}

TEST_F(BackupDataSourceTest, ImportWakesTheLiveListsOfEveryTableItEmptied) {
    importAll(testing::samplePayload());
    // Atomic because deliveries can arrive on another thread while the test reads these values.
    std::atomic<int> deliveries = 0;
    // Starts at a value other than 0, so a delivery that never came can't be taken for an empty
    // list.
    std::atomic<std::size_t> lastSize = 99;
    auto subscription = container->ledgerWorkerProvider().watch(
        container->accountRepositoryProvider().watchAll(), std::function([&](const LiveValue<std::vector<Account>>& v) {
            if (const auto* accounts = std::get_if<std::vector<Account>>(&v)) lastSize = accounts->size();
            ++deliveries;
        }));
    job([] {});
    const int initial = deliveries;
    importAll(BackupPayload{});
    job([] {});
    // Only growth is required, not an exact number of deliveries; what counts is that the last
    // list delivered is empty.
    EXPECT_GT(deliveries, initial);
    EXPECT_EQ(lastSize, 0u);
}

}  // namespace
}  // namespace lumarest
