/*
 * Exercises backups from ledger to cloud folder and back, with a simulated device over in-memory
 * storage. The tests write settings on the device, run the service and then look at the ledger,
 * the listed files or the progress reports. Both sides share the storage pointer, so a test can
 * tamper with a stored file behind the service. The stored provider decides whether a service
 * exists at all, so it has to be chosen before the service is used.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

#include "application/backup/backup_service.h"
#include "backup_test_support.h"
#include "cloud_device.h"
#include "domain/failures/backup_exceptions.h"

namespace lumarest {
namespace {

using namespace std::chrono;
using testing::CloudDevice;
using testing::InMemoryBackupStorage;

TEST(BackupFileName, IsTheLocalMomentWithTheYearUnpadded) {
    struct Case {
        // A local time without a zone keeps the expected names independent of the machine. Year
        // 999 gives 9990102: three digits for the year, two each for month and day.
        local_seconds moment;
        const char* name;
    } cases[] = {
        {local_days{2025y / March / 14} + 9h + 30min + 5s, "Corvalune-Backup-20250314-093005.encjson"},
        {local_days{2025y / December / 31} + 23h + 59min + 59s, "Corvalune-Backup-20251231-235959.encjson"},
        {local_days{year{999} / January / 2}, "Corvalune-Backup-9990102-000000.encjson"},
    };
    for (const auto& c : cases) EXPECT_EQ(BackupService::filenameFor(c.moment), c.name);
}

// Gives each test a device with Google Drive already chosen, which service() depends on.
class BackupServiceTest : public ::testing::Test {
protected:
    // Declared before the device because members are initialised in this order and the device
    // takes this pointer.
    std::shared_ptr<InMemoryBackupStorage> cloud = std::make_shared<InMemoryBackupStorage>();
    CloudDevice device{cloud};

    void SetUp() override { device.cloudBackup().setProvider(BackupProviderType::googleDrive); }
    // Asks for the service on each call instead of keeping a reference, since a change of provider
    // rebuilds it. The pointer is null without a provider.
    BackupService& service() { return *device.cloudBackup().backupService(); }
};

TEST_F(BackupServiceTest, CreatesListsRestoresAndDeletesThroughTheCloudFolder) {
    device.set("theme_mode", "light");
    const std::string name = service().createBackup("clave segura");
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(name.rfind("Corvalune-Backup-", 0), 0u);
    ASSERT_EQ(service().listBackups().size(), 1u);
    EXPECT_EQ(service().listBackups()[0].filename, name);

    device.set("theme_mode", "dark");
    // This key is added after the backup, so the restore has to remove it. Merging the saved rows
    // into the table would leave it behind.
    device.set("backup_frequency", "weekly");
    service().restoreBackup(name, "clave segura");
    EXPECT_EQ(device.get("theme_mode"), "light");
    EXPECT_EQ(device.get("backup_frequency"), std::nullopt) << "the config table comes back as it was";

    // The service is still there after the restore because SetUp stored the provider before the
    // backup was made, so it came back with the config table.
    service().deleteBackup(name);
    EXPECT_TRUE(service().listBackups().empty());
}

// The bar reaches its end only once the file is in the cloud, or the ledger
// restored from it: the transfer is half of it.
TEST_F(BackupServiceTest, TheTransferFillsHalfOfTheBarAndTheBarEndsWithTheWholeOperation) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
    const TransferProgress bar = [&](std::uint64_t done, std::uint64_t total) { reports.emplace_back(done, total); };
    // Doubling the first number avoids the rounding that halving an odd total would bring.
    const auto isHalf = [](const auto& report) { return report.first * 2 == report.second; };

    const std::string name = service().createBackup("clave segura", bar);
    ASSERT_GE(reports.size(), 3u);
    EXPECT_EQ(reports.front().first, 0u);
    // The last report but one is the middle, so the upload adds a single report after the export.
    EXPECT_TRUE(isHalf(reports[reports.size() - 2])) << "the export ends at the middle";
    EXPECT_EQ(reports.back().first, reports.back().second) << "the upload fills the rest";

    // The callback holds a reference to this vector, so clearing it is enough to record the
    // restore separately.
    reports.clear();
    service().restoreBackup(name, "clave segura", bar);
    ASSERT_GE(reports.size(), 3u);
    const auto downloaded = std::find_if(reports.begin(), reports.end(), isHalf);
    ASSERT_NE(downloaded, reports.end()) << "the download ends at the middle";
    // Strictly below half: a report that jumped past the middle before reaching it would fail
    // here.
    EXPECT_TRUE(std::all_of(reports.begin(), downloaded, [](const auto& r) { return r.first * 2 < r.second; }));
    // The distance counts the middle report itself, so at least two more must follow it.
    EXPECT_GT(std::distance(downloaded, reports.end()), 2) << "the restore moves the second half";
    EXPECT_EQ(reports.back().first, reports.back().second);
    // Pairs compare by amount done first, so the amount may repeat but never go back.
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
}

TEST_F(BackupServiceTest, AFailedRestoreLeavesTheLedgerAsItWas) {
    const std::string name = service().createBackup("correcta");
    // Written after the backup was made, so it marks the state that every refused restore below
    // must leave alone.
    device.set("theme_mode", "dark");

    EXPECT_THROW(service().restoreBackup(name, "otra"), BackupChecksumMismatchException);
    EXPECT_EQ(device.get("theme_mode"), "dark");

    // A newer schema is refused before the password is even tried.
    auto envelope = nlohmann::json::parse(cloud->files()[0].content);
    envelope["schema_version"] = 5;
    cloud->put(name, envelope.dump());
    EXPECT_THROW(service().restoreBackup(name, "otra"), BackupTooNewException);

    // The schema number is acceptable, so the check passes on to the magic. Nothing else is in the
    // envelope, so the magic must be looked at before the missing members.
    cloud->put(name, "{\"magic\":\"otra cosa\",\"schema_version\":4}");
    EXPECT_THROW(service().restoreBackup(name, "correcta"), BackupMagicMismatchException);

    cloud->failNext(BackupStorageException::networkError());
    EXPECT_THROW(service().restoreBackup(name, "correcta"), BackupStorageException);
    // A name that the folder does not hold raises the same exception type as a network fault.
    EXPECT_THROW(service().restoreBackup("no-existe.encjson", "correcta"), BackupStorageException);
    EXPECT_EQ(device.get("theme_mode"), "dark");
}

// Names go down to the second and the device's clock is fixed, so both backups get one name. The
// storage must not treat the name as a unique key.
TEST_F(BackupServiceTest, TwoBackupsOfOneSecondAreBothKept) {
    const auto first = service().createBackup("x");
    const auto second = service().createBackup("x");
    EXPECT_EQ(first, second) << "the clock stands still";
    EXPECT_EQ(service().listBackups().size(), 2u);
}

TEST(CloudBackupSettings, ReadExactStoredNamesOnly) {
    CloudDevice device(std::make_shared<InMemoryBackupStorage>());
    auto& cloud = device.cloudBackup();
    EXPECT_EQ(cloud.backupSettings(), BackupSettings{}) << "nothing stored: no provider, never, not remembered";
    EXPECT_EQ(cloud.backupService(), nullptr);

    struct Case {
        const char *provider, *frequency, *remember;
        BackupSettings expected;
    } cases[] = {
        {"googleDrive", "daily", "true", {BackupProviderType::googleDrive, BackupFrequency::daily, true}},
        {"oneDrive", "monthly", "false", {BackupProviderType::oneDrive, BackupFrequency::monthly, false}},
        {"", "weekly", "TRUE", {std::nullopt, BackupFrequency::weekly, false}},
        {"GoogleDrive", "Daily", "yes", {std::nullopt, BackupFrequency::never, false}},
    };
    // All cases share one device. Each writes all three keys, so nothing carries over from the
    // case before.
    for (const auto& c : cases) {
        device.set("backup_provider_type", c.provider);
        device.set("backup_frequency", c.frequency);
        device.set("backup_remember_password", c.remember);  // behind its back, as a restore or a pull writes them
        EXPECT_EQ(cloud.backupSettings(), c.expected) << c.provider << " " << c.frequency << " " << c.remember;
        // An empty optional never equals googleDrive, so the cases without a provider expect no
        // service. OneDrive is read as a valid setting, but the device's factory returns no
        // storage for it.
        EXPECT_EQ(cloud.backupService() != nullptr, c.expected.provider == BackupProviderType::googleDrive)
            << "only Google Drive has a storage";
    }
}

TEST(CloudBackupSettings, UncheckingRememberForgetsThePasswordAndTheProviderChoiceRebuildsTheServices) {
    CloudDevice device(std::make_shared<InMemoryBackupStorage>());
    auto& cloud = device.cloudBackup();
    device.rememberPassword("guardada");
    // The flag and the password are already stored, so ticking again must leave the password
    // untouched.
    cloud.setRememberPassword(true);
    EXPECT_EQ(device.container().backupPasswordStoreProvider().get(), "guardada") << "checking stores nothing new";
    cloud.setRememberPassword(false);
    EXPECT_EQ(device.get("backup_remember_password"), "false");
    EXPECT_EQ(device.container().backupPasswordStoreProvider().get(), std::nullopt);

    cloud.setProvider(BackupProviderType::googleDrive);
    EXPECT_EQ(device.get("backup_provider_type"), "googleDrive");
    EXPECT_NE(cloud.syncService(), nullptr);
    // Choosing no provider stores an empty text instead of removing the key, and that text reads
    // back as no provider.
    cloud.setProvider(std::nullopt);
    EXPECT_EQ(device.get("backup_provider_type"), "");
    EXPECT_EQ(cloud.syncService(), nullptr);
    EXPECT_THROW(cloud.signIn(), std::logic_error);
}

}  // namespace
}  // namespace lumarest
