/*
 * Tests the decision to make a backup at start-up, against a simulated device and an in-memory
 * cloud. The checker reads the frequency, the remembered password, the provider and the time of
 * the last backup, and answers with a Result that says what it did or why it did nothing. A
 * successful backup leaves a file in the cloud and a new time in the settings; every other result
 * must leave both as they were. The later tests run the checker as one stage of the whole start-up
 * job, to check its place in the order and how its failure is contained.
 */
#include <gtest/gtest.h>

#include "application/backup/automatic_backup_checker.h"
#include "application/backup/backup_service.h"
#include "application/startup/startup_job.h"
#include "cloud_device.h"
#include "domain/time/iso_time.h"

namespace lumarest {
namespace {

using testing::CloudDevice;
using testing::InMemoryBackupStorage;
using Result = AutomaticBackupChecker::Result;

// The stored moment `secondsAgo` before the device's clock.
std::string momentBefore(const Clock& clock, int secondsAgo) {
    // The clock's time is cut to microseconds before it is formatted. With 86400 this gives the
    // same time one day earlier, and with 0 the clock's own moment, which is what a new backup
    // must record.
    return formatUtcIso(std::chrono::time_point_cast<std::chrono::microseconds>(clock.now()) -
                        std::chrono::seconds(secondsAgo));
}

// Runs each row of the table on a new device. The due limit includes its own edge: for daily,
// 86400 seconds is due and 86399 is not, while monthly is still not due after 29 days, or 2505600
// seconds.
TEST(AutomaticBackup, IsMadeOnlyWhenScheduledRememberedDueAndConnected) {
    struct Case {
        const char* what;
        const char* frequency;
        const char* remember;
        // Nothing means that no password is stored, whereas an empty string is stored as it is.
        // Both must give passwordNotRemembered.
        std::optional<std::string> password;
        std::optional<int> lastSecondsAgo;  // nothing: never backed up
        const char* provider;
        Result expected;
    } cases[] = {
        {"daily, exactly one day", "daily", "true", "clave", 86400, "googleDrive", Result::made},
        {"daily, a second short", "daily", "true", "clave", 86399, "googleDrive", Result::notDue},
        {"weekly, seven days", "weekly", "true", "clave", 604800, "googleDrive", Result::made},
        {"monthly, 29 days", "monthly", "true", "clave", 29 * 86400, "googleDrive", Result::notDue},
        {"never backed up", "monthly", "true", "clave", std::nullopt, "googleDrive", Result::made},
        {"never", "never", "true", "clave", std::nullopt, "googleDrive", Result::notScheduled},
        {"unknown frequency", "hourly", "true", "clave", std::nullopt, "googleDrive", Result::notScheduled},
        {"not remembered", "weekly", "false", "clave", std::nullopt, "googleDrive", Result::passwordNotRemembered},
        {"empty password", "daily", "true", "", std::nullopt, "googleDrive", Result::passwordNotRemembered},
        {"no password", "daily", "true", std::nullopt, std::nullopt, "googleDrive", Result::passwordNotRemembered},
        {"no provider", "daily", "true", "clave", std::nullopt, "", Result::noService},
        {"OneDrive", "daily", "true", "clave", std::nullopt, "oneDrive", Result::noService},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new cloud for each row, so the file count below belongs to this case alone.
        auto cloud = std::make_shared<InMemoryBackupStorage>();
        CloudDevice device(cloud);
        device.set("backup_frequency", c.frequency);
        device.set("backup_remember_password", c.remember);
        device.set("backup_provider_type", c.provider);
        if (c.password) device.container().backupPasswordStoreProvider().set(*c.password);
        // Kept for the comparison after the check: when no backup is made, the stored text must be
        // this same value, or still be absent.
        const auto before = c.lastSecondsAgo ? std::optional(momentBefore(device.clock(), *c.lastSecondsAgo))
                                             : std::nullopt;
        if (before) device.set("backup_last_backup_at", *before);

        EXPECT_EQ(device.container().automaticBackupCheckerProvider().ensureRun(), c.expected);

        const bool made = c.expected == Result::made;
        EXPECT_EQ(cloud->files().size(), made ? 1u : 0u);
        EXPECT_EQ(device.get("backup_last_backup_at"), made ? momentBefore(device.clock(), 0) : before)
            << "the moment the check began, in UTC";
    }
}

TEST(AutomaticBackup, AFailedUploadIsSwallowedAndTriedAgainNextStart) {
    auto cloud = std::make_shared<InMemoryBackupStorage>();
    CloudDevice device(cloud);
    device.set("backup_frequency", "daily");
    device.set("backup_provider_type", "googleDrive");
    // A time that cannot be read counts as due. Otherwise the check would stop before the upload
    // and the damaged text would block backups for good.
    device.set("backup_last_backup_at", "no es una fecha");
    device.rememberPassword("clave");

    // Only one failure is prepared: the start-up run below uses it up, and the second check then
    // gets through.
    cloud->failNext(BackupStorageException::quotaExceeded());
    const auto reports = startupJob(device.container()).run();
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports[2].stage, "automatic_backup");
    // The failed upload doesn't leave run as an exception; it appears only as the summary of this
    // stage's report.
    EXPECT_EQ(reports[2].summary, describe(Result::failed));
    EXPECT_EQ(reports[3].stage, "category_seeding") << "start-up went on";
    // The time is not moved on after a failure, which is why the next check still finds a backup
    // due.
    EXPECT_EQ(device.get("backup_last_backup_at"), "no es una fecha");

    EXPECT_EQ(device.container().automaticBackupCheckerProvider().ensureRun(), Result::made);
    EXPECT_EQ(cloud->files().size(), 1u);
    EXPECT_EQ(device.get("backup_last_backup_at"), momentBefore(device.clock(), 0)) << "unreadable text replaced";
}

TEST(AutomaticBackup, TheBackupMadeAtStartUpHoldsTheStartOfMonthWork) {
    auto cloud = std::make_shared<InMemoryBackupStorage>();
    CloudDevice device(cloud);
    device.set("backup_frequency", "daily");
    device.set("backup_provider_type", "googleDrive");
    device.rememberPassword("clave");

    startupJob(device.container()).run();
    ASSERT_EQ(cloud->files().size(), 1u);
    // Written after the upload, so the ledger has this marker and the backup does not. Its absence
    // after the restore proves that the month flags read next came out of the backup and were not
    // left over from the start-up run.
    device.set("monthly_init_marker", "after");
    device.container().cloudBackupProvider().backupService()->restoreBackup(cloud->files()[0].name, "clave");
    EXPECT_EQ(device.get("monthly_init_marker"), std::nullopt);
    EXPECT_EQ(device.container()
                  .ledgerWorkerProvider()
                  .run([&] { return device.container().monthFlagsRepositoryProvider().read(); })
                  .has_value(),
              true)
        << "stage 1 ran before the backup";
}

}  // namespace
}  // namespace lumarest
