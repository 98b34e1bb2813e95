#include <gtest/gtest.h>

#include <future>

#include "cloud_device.h"
#include "data/backup/backup_data_source.h"
#include "data/backup/backup_encryptor.h"
#include "data/backup/sync_checksum.h"
#include "domain/failures/backup_exceptions.h"

namespace lumarest {
namespace {

using testing::CloudDevice;
using testing::InMemoryBackupStorage;
using When = CloudBackup::WhenBusy;

constexpr const char* kPassword = "clave compartida";

class SyncTest : public ::testing::Test {
protected:
    std::shared_ptr<InMemoryBackupStorage> cloud = std::make_shared<InMemoryBackupStorage>();
    CloudDevice a{cloud};
    CloudDevice b{cloud};

    void SetUp() override {
        for (auto* device : {&a, &b}) device->cloudBackup().setProvider(BackupProviderType::googleDrive);
        a.set("theme_mode", "light");
        b.set("theme_mode", "dark");
        b.clock().set(b.clock().now() + std::chrono::minutes(1), b.clock().today());  // two devices never agree to the ms
    }
    static SyncOutcome sync(CloudDevice& device) { return *device.cloudBackup().runSync(kPassword, When::wait); }
    static std::string checksum(CloudDevice& device) {
        auto& source = device.container().backupDataSourceProvider();
        return device.container().ledgerWorkerProvider().submitRead([&] { return SyncChecksum::compute(source); }).get();
    }
    std::string remoteChecksum() const {
        return nlohmann::json::parse(cloud->download(SyncService::kSyncFileName))["checksum"].get<std::string>();
    }
    std::size_t syncFiles() const {
        std::size_t count = 0;
        for (const auto& file : cloud->files()) count += file.name == SyncService::kSyncFileName;
        return count;
    }
};

TEST_F(SyncTest, FirstPushThenPullThenEachDevicePushesItsBookkeeping) {
    a.set("backup_frequency", "weekly");
    EXPECT_EQ(b.cloudBackup().backupSettings().frequency, BackupFrequency::never);
    const std::string before = checksum(a);
    EXPECT_EQ(sync(a), SyncOutcome::pushed) << "no sync file yet";
    EXPECT_EQ(a.get("sync_last_checksum"), before) << "the checksum taken before the upload";
    EXPECT_TRUE(a.get("sync_last_synced_at").has_value());
    EXPECT_TRUE(a.cloudBackup().lastSyncedAt().has_value());

    EXPECT_EQ(sync(b), SyncOutcome::pulled) << "first sync of a device whose data differ";
    EXPECT_EQ(b.get("theme_mode"), "light") << "the other device's data and settings";
    EXPECT_EQ(b.get("sync_last_checksum"), before) << "the file's checksum";
    EXPECT_EQ(b.cloudBackup().backupSettings().frequency, BackupFrequency::weekly) << "settings read again after a pull";

    EXPECT_EQ(sync(b), SyncOutcome::pushed) << "its own bookkeeping keys changed its checksum";
    EXPECT_EQ(sync(a), SyncOutcome::conflict) << "both moved since a's last sync, and differ in bookkeeping";
    EXPECT_EQ(syncFiles(), 2u) << "uploads never replace";
}

TEST_F(SyncTest, IdenticalDataOnAFirstSyncIsANoopThatWritesNothing) {
    ASSERT_EQ(sync(a), SyncOutcome::pushed);
    CloudDevice c{cloud};
    c.cloudBackup().setProvider(BackupProviderType::googleDrive);
    const auto payload = BackupEncryptor::decrypt(cloud->download(SyncService::kSyncFileName), kPassword);
    c.container().ledgerWorkerProvider().run([&] { c.container().backupDataSourceProvider().importAllTables(payload); });
    const auto filesBefore = cloud->files().size();

    EXPECT_EQ(sync(c), SyncOutcome::noop);
    EXPECT_EQ(c.get("sync_last_checksum"), std::nullopt);
    EXPECT_EQ(c.get("sync_last_synced_at"), std::nullopt);
    EXPECT_EQ(cloud->files().size(), filesBefore);
}

TEST_F(SyncTest, ConflictMovesNothingUntilASideIsChosen) {
    ASSERT_EQ(sync(a), SyncOutcome::pushed);
    ASSERT_EQ(sync(b), SyncOutcome::pulled);
    a.set("theme_mode", "system");
    ASSERT_EQ(sync(a), SyncOutcome::pushed);
    b.set("theme_mode", "dark");

    const auto filesBefore = cloud->files().size();
    const auto lastBefore = b.get("sync_last_checksum");
    EXPECT_EQ(sync(b), SyncOutcome::conflict);
    EXPECT_EQ(sync(b), SyncOutcome::conflict) << "a cancelled choice meets the same conflict next time";
    EXPECT_EQ(cloud->files().size(), filesBefore);
    EXPECT_EQ(b.get("sync_last_checksum"), lastBefore);
    EXPECT_EQ(b.get("theme_mode"), "dark");

    b.cloudBackup().resolveConflict(SyncConflictResolution::keepRemote, kPassword);
    EXPECT_EQ(b.get("theme_mode"), "system") << "the cloud's data";
    b.set("theme_mode", "light");
    ASSERT_EQ(sync(b), SyncOutcome::pushed);
    a.set("theme_mode", "dark");
    ASSERT_EQ(sync(a), SyncOutcome::conflict);
    a.cloudBackup().resolveConflict(SyncConflictResolution::keepLocal, kPassword);
    EXPECT_EQ(a.get("sync_last_checksum"), remoteChecksum()) << "the local checksum right after the upload";
    ASSERT_EQ(sync(b), SyncOutcome::conflict);
    b.cloudBackup().resolveConflict(SyncConflictResolution::keepRemote, kPassword);
    EXPECT_EQ(b.get("theme_mode"), "dark") << "a kept its own data, and b took them";
}

TEST_F(SyncTest, AWrongPasswordOrANewerFileNeverReplacesTheData) {
    ASSERT_EQ(sync(a), SyncOutcome::pushed);
    EXPECT_THROW(b.cloudBackup().runSync("otra clave", When::wait), BackupChecksumMismatchException);
    EXPECT_EQ(b.get("theme_mode"), "dark");
    EXPECT_EQ(b.get("sync_last_checksum"), std::nullopt);

    auto envelope = nlohmann::json::parse(cloud->download(SyncService::kSyncFileName));
    envelope["schema_version"] = 5;
    cloud->overwrite(SyncService::kSyncFileName, envelope.dump());
    EXPECT_THROW(sync(b), BackupTooNewException);
    EXPECT_EQ(b.get("theme_mode"), "dark");

    cloud->failNext(BackupStorageException::authenticationExpired());
    EXPECT_THROW(sync(b), BackupStorageException);
}

TEST_F(SyncTest, RunsNeverOverlapADroppedRequestReturnsNothing) {
    // Hold the cloud busy inside a's first run by keeping the ledger worker waiting.
    std::promise<void> release;
    auto held = a.container().ledgerWorkerProvider().submitSequence([&] { release.get_future().wait(); });
    auto first = std::async(std::launch::async, [&] { return a.cloudBackup().runSync(kPassword, When::wait); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(a.cloudBackup().runSync(kPassword, When::drop), std::nullopt) << "dropped while one runs";
    auto queued = std::async(std::launch::async, [&] { return a.cloudBackup().runSync(kPassword, When::wait); });
    release.set_value();
    held.get();
    EXPECT_EQ(first.get(), SyncOutcome::pushed);
    EXPECT_EQ(queued.get(), SyncOutcome::pushed) << "queued, then run after the first: its keys changed the data";
    EXPECT_EQ(syncFiles(), 2u);
}

TEST(SyncWithoutProvider, HasNoService) {
    CloudDevice device(std::make_shared<InMemoryBackupStorage>());
    EXPECT_EQ(device.cloudBackup().syncService(), nullptr);
    EXPECT_THROW(device.cloudBackup().runSync(kPassword, CloudBackup::WhenBusy::drop), std::logic_error);
}

}  // namespace
}  // namespace lumarest
