/*
 * Runs whole syncs between simulated devices that share one fake Google Drive, and checks the
 * outcome, the data on each device and the traffic. A test makes devices with device(), changes
 * their ledgers, calls sync() in a chosen order and then inspects the files and requests recorded
 * by the fake server. What each device remembers from its last sync carries over between calls, so
 * the order decides who pushes, pulls or meets a conflict. Later tests cover undo, failures,
 * deadlines and runs that overlap.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <future>

#include "application/backup/backup_service.h"
#include "application/backup/ledger_replacement.h"
#include "cloud_device.h"
#include "data/backup/backup_data_source.h"
#include "data/backup/backup_encryptor.h"
#include "domain/failures/backup_exceptions.h"
#include "support/signed_in_drive.h"

namespace lumarest {
namespace {

using testing::CloudDevice;
using testing::FakeGoogleServer;
using testing::signedInDrive;
using When = CloudBackup::WhenBusy;

constexpr const char* kPassword = "clave compartida";
constexpr const char* kSyncFile = SyncService::kSyncFileName;

// Devices that share one Google Drive (the loopback fake, in pages of three
// files), each with its own data directory and sign-in.
class SyncTest : public ::testing::Test {
protected:
    // With pages this small, a few files are enough to make a listing span several pages, so code
    // that reads only the first page fails here.
    void SetUp() override { google.setLargestPage(3); }

    // The theme is a setting, not a user record, so it tells two ledgers apart while still leaving
    // a device free to pull on its first sync.
    std::unique_ptr<CloudDevice> device(const char* theme) {
        auto made = std::make_unique<CloudDevice>(signedInDrive(google));
        made->cloudBackup().setProvider(BackupProviderType::googleDrive);
        made->set("theme_mode", theme);
        return made;
    }
    // When::wait queues behind a run in progress instead of dropping the request, so there is an
    // outcome to dereference. Exceptions pass through to the test.
    static SyncOutcome sync(CloudDevice& device) { return *device.cloudBackup().runSync(kPassword, When::wait); }
    // Drive allows several files with one name, so this can be more than 1 until a push clears the
    // older copies.
    std::size_t syncFiles() const {
        std::size_t count = 0;
        for (const auto& file : google.files()) count += file.name == kSyncFile;
        return count;
    }
    std::size_t uploads() const {
        std::size_t count = 0;
        for (const auto& request : google.requests()) count += request.method == "POST" && request.path == "/upload/drive/v3/files";
        return count;
    }
    // Searches from the end because the fake lists files in the order they were added. Gives an
    // empty string when there is no sync file.
    std::string newestSyncContent() const {
        const auto files = google.files();
        for (auto file = files.rbegin(); file != files.rend(); ++file)
            if (file->name == kSyncFile) return file->content;
        return {};
    }

    // Devices are local to each test body and are destroyed before this fixture member, so the
    // server outlives them.
    FakeGoogleServer google;
};

TEST_F(SyncTest, TwoDevicesTakingTurnsWithoutChangesNeverConflictUploadNothingAndKeepOneFile) {
    auto a = device("light");
    auto b = device("dark");
    a->addAccount("Ahorros");
    ASSERT_EQ(sync(*a), SyncOutcome::pushed) << "no sync file yet";
    ASSERT_EQ(sync(*b), SyncOutcome::pulled) << "a device holding only what a new ledger holds takes the file";
    EXPECT_EQ(b->get("theme_mode"), "light");
    EXPECT_EQ(b->accountNames(), std::vector<std::string>{"Ahorros"});

    const auto uploadsBefore = uploads();
    // Taken after the first push and pull, so only traffic from the twenty idle turns can raise
    // it.
    const auto servedBefore = google.mediaBytesServed();
    for (int turn = 0; turn < 20; ++turn) {
        SCOPED_TRACE(turn);
        // Even turns sync a and odd turns sync b, ten each.
        EXPECT_EQ(sync(turn % 2 ? *b : *a), SyncOutcome::noop) << "only their bookkeeping differs";
    }
    EXPECT_EQ(uploads(), uploadsBefore) << "nothing to send, nothing sent";
    EXPECT_EQ(google.mediaBytesServed(), servedBefore) << "the file is known by what was recorded on it";
    EXPECT_EQ(syncFiles(), 1u);

    a->addAccount("Viaje");
    b->addAccount("Regalos");
    // a goes first and replaces the file. By b's turn both its own data and the file differ from
    // its last sync, so the same kind of change gives a conflict there.
    EXPECT_EQ(sync(*a), SyncOutcome::pushed);
    EXPECT_EQ(sync(*b), SyncOutcome::conflict) << "both changed: the one conflict";
    EXPECT_EQ(sync(*a), SyncOutcome::noop) << "a has nothing new, and the file is its own";
    EXPECT_LE(syncFiles(), 2u);
}

TEST_F(SyncTest, AFileWithoutRecordedFingerprintsIsReadByItsLastBytes) {
    auto a = device("light");
    auto b = device("dark");
    ASSERT_EQ(sync(*a), SyncOutcome::pushed);
    ASSERT_EQ(sync(*b), SyncOutcome::pulled);
    // The same envelope again, as a version that records nothing on the file would upload it.
    const std::string envelope = newestSyncContent();
    // Added last, so it is the newest sync file, and it has no fingerprint recorded on it.
    google.putFile(kSyncFile, envelope);

    const auto servedBefore = google.mediaBytesServed();
    EXPECT_EQ(sync(*b), SyncOutcome::noop) << "its checksum is the one b synced";
    const auto served = google.mediaBytesServed() - servedBefore;
    EXPECT_GT(served, 0u);
    // The envelope's checksum is close to its end, so a short read of the tail is enough to
    // recognise the file without downloading it.
    EXPECT_LE(served, 512u) << "the tail of a file of " << envelope.size() << " bytes";

    a->set("theme_mode", "system");
    // a sees a file it did not upload itself, but the checksum read from it equals the one a
    // recorded. Only a's side has changed, so this is a push and not a conflict.
    EXPECT_EQ(sync(*a), SyncOutcome::pushed) << "the older file's checksum is a's own push's";
    EXPECT_EQ(sync(*b), SyncOutcome::pulled);
    EXPECT_EQ(b->get("theme_mode"), "system");
}

TEST_F(SyncTest, AFirstSyncNeverReplacesADevicesOwnDataAndUndoBringsThemBack) {
    auto a = device("light");
    a->addAccount("Cuenta de la nube");
    ASSERT_EQ(sync(*a), SyncOutcome::pushed);

    auto c = device("dark");
    c->addAccount("Mía");
    const auto filesBefore = google.files().size();
    EXPECT_EQ(sync(*c), SyncOutcome::conflict) << "its own accounts are never replaced unasked";
    // A conflict must record nothing as synced. If it did, the second run would see a known file
    // and could decide differently.
    EXPECT_EQ(sync(*c), SyncOutcome::conflict) << "and the same question comes again";
    EXPECT_EQ(c->accountNames(), std::vector<std::string>{"Mía"});
    EXPECT_EQ(google.files().size(), filesBefore);

    // Choosing the remote side replaces the ledger, and the one being replaced is set aside as the
    // copy that undoReplacement uses.
    c->cloudBackup().resolveConflict(SyncConflictResolution::keepRemote, kPassword);
    EXPECT_EQ(c->accountNames(), std::vector<std::string>{"Cuenta de la nube"});
    auto& replacement = c->container().ledgerReplacementProvider();
    struct stat copy {};
    ASSERT_EQ(::stat(replacement.copyFile().c_str(), &copy), 0) << "the replaced ledger is kept";
    // The copy holds the same data as the ledger, so it needs the same owner-only mode.
    EXPECT_EQ(copy.st_mode & 0777, 0600u);

    c->cloudBackup().undoReplacement();
    EXPECT_EQ(c->accountNames(), std::vector<std::string>{"Mía"});
    EXPECT_EQ(c->get("theme_mode"), "dark");
    // The first undo sets the pulled ledger aside in its turn, so undoing again brings it back.
    c->cloudBackup().undoReplacement();
    EXPECT_EQ(c->accountNames(), std::vector<std::string>{"Cuenta de la nube"}) << "an undo is undone the same way";
    // The sync bookkeeping is stored in the ledger and travels with it, so the pulled ledger comes
    // back already marked as synced.
    EXPECT_EQ(sync(*c), SyncOutcome::noop) << "back at the pulled data, which were recorded as synced";
}

TEST_F(SyncTest, IdenticalDataOnAFirstSyncAreRecordedAsSyncedWithoutMovingAnything) {
    auto a = device("light");
    ASSERT_EQ(sync(*a), SyncOutcome::pushed);
    auto c = device("dark");
    const auto payload = BackupEncryptor::decrypt(newestSyncContent(), kPassword);
    // Loads a's rows straight into c, bypassing the sync, so c has the same data but no record of
    // ever having synced.
    c->container().ledgerWorkerProvider().run([&] { c->container().backupDataSourceProvider().importAllTables(payload); });
    const auto filesBefore = google.files().size();

    // Reported as noop because no data moves, though the bookkeeping is written. Without that
    // record, the account added below would look like a first sync with different data and end in
    // a conflict.
    EXPECT_EQ(sync(*c), SyncOutcome::noop);
    EXPECT_EQ(google.files().size(), filesBefore);
    EXPECT_TRUE(c->get("sync_last_checksum").has_value()) << "so that its next change is a plain push";
    c->addAccount("Nueva");
    EXPECT_EQ(sync(*c), SyncOutcome::pushed);
}

TEST_F(SyncTest, RestoringABackupFromBeforeSyncAsksInsteadOfPullingOverIt) {
    auto d = device("dark");
    d->addAccount("Antes del sync");
    // Taken before the first sync, so its config rows hold no sync bookkeeping.
    const std::string backup = d->cloudBackup().backupService()->createBackup(kPassword);
    ASSERT_EQ(sync(*d), SyncOutcome::pushed);
    auto a = device("light");
    ASSERT_EQ(sync(*a), SyncOutcome::pulled);
    a->addAccount("Otro dispositivo");
    // The cloud file now holds an account that d has never seen, so pulling it or pushing over it
    // would each lose something.
    ASSERT_EQ(sync(*a), SyncOutcome::pushed);

    d->cloudBackup().backupService()->restoreBackup(backup, kPassword);
    EXPECT_EQ(d->get("sync_last_checksum"), std::nullopt) << "the backup predates every sync";
    // The restored data are the ones d pushed, but the record of that push is gone. Treated as a
    // first sync with records of its own, this has to ask.
    EXPECT_EQ(sync(*d), SyncOutcome::conflict);
    EXPECT_EQ(d->accountNames(), std::vector<std::string>{"Antes del sync"});
}

TEST_F(SyncTest, APushRemovesTheOlderCopiesOfTheSyncFileAndNothingElse) {
    // Four backups and five old sync copies make nine files, at least three pages. After the push
    // one sync file is left beside the four backups, which makes five.
    for (int i = 0; i < 4; ++i) google.putFile("Corvalune-Backup-2025031" + std::to_string(i) + "-093005.encjson", "x");
    for (int i = 0; i < 5; ++i) google.putFile(kSyncFile, "una copia antigua");
    auto a = device("light");
    a->cloudBackup().resolveConflict(SyncConflictResolution::keepLocal, kPassword);

    EXPECT_EQ(syncFiles(), 1u) << "the copies were spread over several pages of three";
    EXPECT_EQ(google.files().size(), 5u) << "the backups stay";
    EXPECT_NE(newestSyncContent(), "una copia antigua");
}

TEST_F(SyncTest, APullThatSaysNotToRememberThePasswordForgetsIt) {
    auto a = device("light");
    // The setting is a config row, so it travels inside the envelope and reaches b with the pull.
    a->set("backup_remember_password", "false");
    ASSERT_EQ(sync(*a), SyncOutcome::pushed);
    auto b = device("dark");
    // Stored before the pull so that there is a password to forget.
    b->rememberPassword(kPassword);

    ASSERT_EQ(sync(*b), SyncOutcome::pulled);
    EXPECT_EQ(b->get("backup_remember_password"), "false");
    EXPECT_EQ(b->container().backupPasswordStoreProvider().get(), std::nullopt) << "the keyring agrees with the setting";
}

TEST_F(SyncTest, AWrongPasswordOrANewerFileNeverReplacesTheData) {
    auto a = device("light");
    auto b = device("dark");
    ASSERT_EQ(sync(*a), SyncOutcome::pushed);
    // Calls runSync directly because sync() fills in the shared password. A wrong one shows up as
    // a checksum mismatch.
    EXPECT_THROW(b->cloudBackup().runSync("otra clave", When::wait), BackupChecksumMismatchException);
    EXPECT_EQ(b->get("theme_mode"), "dark");
    // A recorded checksum would make the next sync take this file as already seen, and b would not
    // get its data.
    EXPECT_EQ(b->get("sync_last_checksum"), std::nullopt);
    EXPECT_FALSE(b->container().ledgerReplacementProvider().hasCopy()) << "a failed pull keeps no copy";

    auto envelope = nlohmann::json::parse(newestSyncContent());
    // The altered envelope becomes the newest sync file. Its payload is still good, so the schema
    // number alone has to stop the pull.
    envelope["schema_version"] = 5;
    google.putFile(kSyncFile, envelope.dump());
    EXPECT_THROW(sync(*b), BackupTooNewException);
    EXPECT_EQ(b->get("theme_mode"), "dark");

    google.failWith(FakeGoogleServer::Endpoint::drive, 401);
    EXPECT_THROW(sync(*b), BackupStorageException);
}

TEST_F(SyncTest, PastTheDeadlineNoRequestIsMade) {
    auto a = device("light");
    // The deadline is the present moment on a clock that does not run backwards, so it has been
    // reached by the time sync() starts.
    a->cloudBackup().finishBy(std::chrono::steady_clock::now());
    // Counted after the device was set up, so requests from that step are left out.
    const auto requestsBefore = google.requests().size();
    try {
        sync(*a);
        ADD_FAILURE() << "synced";
    } catch (const BackupStorageException& e) {
        EXPECT_EQ(e.kind(), BackupStorageException::Case::networkError);
    }
    EXPECT_EQ(google.requests().size(), requestsBefore);
}

TEST_F(SyncTest, RunsNeverOverlapADroppedRequestReturnsNothing) {
    auto a = device("light");
    // Hold a's first run by keeping the ledger worker busy.
    std::promise<void> release;
    // The job blocks the worker until the promise is set, and a sync needs the worker to read the
    // ledger, so the first run cannot finish yet.
    auto held = a->container().ledgerWorkerProvider().submitSequence([&] { release.get_future().wait(); });
    auto first = std::async(std::launch::async, [&] { return a->cloudBackup().runSync(kPassword, When::wait); });
    // Gives the first run time to start. If the drop request came first, it would find nothing
    // running and would not be dropped.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(a->cloudBackup().runSync(kPassword, When::drop), std::nullopt) << "dropped while one runs";
    auto queued = std::async(std::launch::async, [&] { return a->cloudBackup().runSync(kPassword, When::wait); });
    // Has to come before the get() calls below, since both runs wait behind the blocked worker.
    // The check above is an EXPECT, not an ASSERT, so a failure there does not skip this line.
    release.set_value();
    held.get();
    EXPECT_EQ(first.get(), SyncOutcome::pushed);
    EXPECT_EQ(queued.get(), SyncOutcome::noop) << "queued, then run after the first: nothing changed since";
    EXPECT_EQ(syncFiles(), 1u);
}

TEST(SyncWithoutProvider, HasNoService) {
    CloudDevice device(std::make_shared<testing::InMemoryBackupStorage>());
    // Storage was handed in but no provider was chosen, so there is no sync service. runSync then
    // throws even with When::drop, which keeps a setup error distinct from a dropped request.
    EXPECT_EQ(device.cloudBackup().syncService(), nullptr);
    EXPECT_THROW(device.cloudBackup().runSync(kPassword, CloudBackup::WhenBusy::drop), std::logic_error);
}

}  // namespace
}  // namespace lumarest
