/*
 * Tests the two ways a sync can start: by hand through the settings view model, and by itself when
 * the application changes state or quits. Each CloudLedger plays one device, and devices built on
 * the same TestCloudFolder share a cloud whose upload and read counters show whether a run really
 * reached it. A case usually calls prepare() to meet the conditions of a sync, then open() or an
 * observer, then waits for a status text or a signal. The waits keep the event loop turning,
 * because outcomes arrive asynchronously.
 */
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "presentation/app/sync_lifecycle_observer.h"
#include "presentation/features/settings/backup_settings_view_model.h"
#include "presentation/features/settings/sync_settings_view_model.h"
#include "support/cloud_ledger.h"
#include "support/progress_trail.h"

namespace lumarest {
namespace {

using testing::CloudLedger;
using testing::TestCloudFolder;

// Used on both sides of a sync, so that what one device pushes another can read. Cases about a
// wrong or a typed password replace it on one device only.
constexpr const char* kPassword = "clave compartida";

// Opens the "Sincronización" section, with a provider chosen on screen or not.
std::unique_ptr<SyncSettingsViewModel> open(CloudLedger& device, bool providerChosen = true) {
    auto sync = std::make_unique<SyncSettingsViewModel>();
    // This flag is separate from the stored backup_provider_type: the flag decides whether the
    // switch may be turned on, while a sync itself looks for a stored provider.
    sync->setProviderChosen(providerChosen);
    sync->setContext(&device.ledger.context);
    // QVERIFY can't be used here because it leaves a function without returning a value, so a load
    // that takes over 5 s gives null and callers check the pointer before using it.
    if (!QTest::qWaitFor([&] { return sync->state() != LedgerViewModel::State::Loading; }, 5000)) return nullptr;
    return sync;
}

// Waits for a status that isn't empty, not for a change of status. A text left by an earlier run
// would be returned at once, so call it only when the status was empty before the action. After 10
// s it returns an empty string, which fails the caller's comparison.
QString nextStatus(SyncSettingsViewModel& sync) {
    if (!QTest::qWaitFor([&] { return !sync.status().isEmpty(); }, 10000)) return {};
    return sync.status();
}

// A device synced with Google Drive, sync enabled and the password remembered.
void prepare(CloudLedger& device, const std::string& account) {
    device.setSetting("backup_provider_type", "googleDrive");
    device.setSetting("sync_enabled", "true");
    device.passwords().set(kPassword);
    // An empty name leaves the device without data of its own. That matters for the outcome: such
    // a device pulls what the cloud holds, while one with its own account and no earlier sync gets
    // a conflict.
    if (!account.empty()) device.addAccount(account);
}

// Two devices whose data both changed since their last sync: A pushed, B
// pulled and pushed again (its bookkeeping changed its data), then each
// recorded something of its own.
struct Conflict {
    // Must stay declared before the devices: members are initialised in declaration order, and
    // both are built from this pointer.
    std::shared_ptr<TestCloudFolder> storage = std::make_shared<TestCloudFolder>();
    CloudLedger a{storage};
    CloudLedger b{storage};

    // Gives false as soon as a step ends in another outcome than the one planned, so a case stops
    // at its QVERIFY instead of testing a state that isn't a conflict.
    bool make() {
        b.ledger.idsDrawn = 100;  // the devices' new ids must differ, as their UUIDs would
        prepare(a, "Cuenta A");
        prepare(b, "");
        if (a.cloud.runSync(kPassword, CloudBackup::WhenBusy::wait) != SyncOutcome::pushed) return false;
        if (b.cloud.runSync(kPassword, CloudBackup::WhenBusy::wait) != SyncOutcome::pulled) return false;
        b.addAccount("Cuenta B");
        if (b.cloud.runSync(kPassword, CloudBackup::WhenBusy::wait) != SyncOutcome::pushed) return false;
        // From here A holds "Cuenta A" and "Otra de A" while the cloud holds "Cuenta A" and
        // "Cuenta B". Both differ from what A last synced, so A's next sync is a conflict.
        a.addAccount("Otra de A");
        return true;
    }
};

}  // namespace

// Qt Test runs the private slots as cases, in order. initTestCase goes first, once, and a slot
// ending in _data supplies the rows for the case of the same name.
class SyncSettingsViewModelTest : public QObject {
    Q_OBJECT

private slots:
    // The expected last-sync text contains a clock time, which would otherwise shift with the time
    // zone of the machine.
    void initTestCase() { testing::useUtcAsLocalTime(); }

    void switchNeedsAProviderAndStartsNoSync() {
        CloudLedger device;
        auto sync = open(device, false);
        QVERIFY(sync);
        QVERIFY(!sync->syncEnabled());
        QCOMPARE(sync->lastSyncText(), QString("Nunca se ha sincronizado"));
        sync->chooseSyncEnabled(true);
        QVERIFY(!sync->syncEnabled());
        // That nothing gets written can't be awaited as a condition, so this gives a mistaken
        // write time to land before the setting is read.
        QTest::qWait(100);
        // No value at all, rather than "false": the refused switch wrote nothing.
        QCOMPARE(device.setting("sync_enabled"), std::nullopt);

        device.setSetting("backup_provider_type", "googleDrive");
        sync->setProviderChosen(true);
        sync->chooseSyncEnabled(true);
        QVERIFY(sync->syncEnabled());
        // The view model shows the new position at once, but the setting is written later, so the
        // stored value has to be waited for.
        QVERIFY(QTest::qWaitFor([&] { return device.setting("sync_enabled") == "true"; }, 5000));
        QCOMPARE(device.storage->uploads(), 0);

        // A newly made view model can know the switch only from the ledger, so this shows that the
        // choice was stored.
        sync = open(device);
        QVERIFY(sync);
        QVERIFY(sync->syncEnabled());
    }

    void syncNeedsAService() {
        CloudLedger device;
        device.passwords().set(kPassword);
        // The provider counts as chosen on screen, but none is stored, so the refusal comes from
        // the sync and not from the switch.
        auto sync = open(device);
        QVERIFY(sync);
        sync->syncNow();
        QCOMPARE(nextStatus(*sync), QString("✗ Conecta un proveedor de nube primero"));
        QVERIFY(!sync->busy());
    }

    void rememberedPasswordPushesThenAnotherDevicePulls() {
        auto storage = std::make_shared<TestCloudFolder>();
        CloudLedger a(storage);
        prepare(a, "Cuenta A");
        auto sync = open(a);
        QVERIFY(sync);
        QSignalSpy asked(sync.get(), &SyncSettingsViewModel::passwordNeeded);
        sync->syncNow();
        // qWaitFor tests its condition before waiting, so this passes whether busy is set within
        // syncNow() or a little later.
        QVERIFY(QTest::qWaitFor([&] { return sync->busy(); }, 5000));
        QCOMPARE(nextStatus(*sync), QString("✓ Datos subidos a la nube"));
        QVERIFY(!sync->busy());
        QVERIFY(asked.isEmpty());
        QCOMPARE(storage->filenames(), std::vector<std::string>({"Lumarest-Sync-Current.encjson"}));
        // Waited for separately, since the status may appear before the view model has read the
        // new sync time back.
        QVERIFY(QTest::qWaitFor([&] { return sync->lastSyncText() == "Última sincronización: 2025-03-07 12:34"; }, 5000));

        CloudLedger b(storage);
        prepare(b, "");
        auto other = open(b);
        QVERIFY(other);
        QSignalSpy replaced(other.get(), &SyncSettingsViewModel::ledgerReplaced);
        other->syncNow();
        QCOMPARE(nextStatus(*other), QString("✓ Datos actualizados desde la nube"));
        QCOMPARE(b.accountNames(), std::vector<std::string>({"Cuenta A"}));
        // One signal for one pull. Its text is the status without the leading mark.
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(replaced[0][0].toString(), QString("Datos actualizados desde la nube"));
    }

    void progressMovesWhileAPushAndAPullRunThenHides() {
        auto storage = std::make_shared<TestCloudFolder>();
        CloudLedger a(storage);
        prepare(a, "Cuenta A");
        a.addTransactions(2500);
        CloudLedger b(storage);
        prepare(b, "");
        const struct {
            CloudLedger& device;
            const char* status;
        } runs[] = {{a, "✓ Datos subidos a la nube"}, {b, "✓ Datos actualizados desde la nube"}};
        // The order of the runs matters: the first one fills the cloud that the second one pulls
        // from.
        for (const auto& run : runs) {
            auto sync = open(run.device);
            QVERIFY(sync);
            // Attached before the sync starts, so that it sees the run from its first step.
            testing::ProgressTrail trail(*sync);
            sync->syncNow();
            QCOMPARE(nextStatus(*sync), QString(run.status));
            QVERIFY(!sync->progressVisible());
            // The trail describes what was wrong with the progress; an empty string means it found
            // nothing.
            QCOMPARE(trail.faultsOfACompleteRun("Sincronizando…"), QString());
        }
    }

    void identicalDataIsAlreadySynced() {
        auto storage = std::make_shared<TestCloudFolder>();
        CloudLedger a(storage);
        CloudLedger b(storage);
        prepare(a, "");
        prepare(b, "");
        // Only A has synced. B has no sync behind it but holds the same data, so its run ends as
        // already synced instead of as a pull or a conflict.
        QCOMPARE(a.cloud.runSync(kPassword, CloudBackup::WhenBusy::wait), std::optional(SyncOutcome::pushed));
        auto sync = open(b);
        QVERIFY(sync);
        sync->syncNow();
        QCOMPARE(nextStatus(*sync), QString("✓ Ya estabas sincronizado"));
    }

    void typedPasswordIsUsedOnceAndNotRemembered() {
        CloudLedger device;
        prepare(device, "Cuenta");
        // Takes back only the password that prepare() set, leaving the provider and the switch in
        // place, so the sync gets as far as asking.
        device.passwords().clear();
        auto sync = open(device);
        QVERIFY(sync);
        QSignalSpy asked(sync.get(), &SyncSettingsViewModel::passwordNeeded);
        sync->syncNow();
        // QSignalSpy::wait() waits for a new emission and would miss one made inside syncNow(). It
        // works here because the request comes later, through the event loop.
        QVERIFY(asked.wait(5000));
        // Asking for a password leaves the view model free, unlike a conflict, which keeps it busy
        // until it is answered.
        QVERIFY(!sync->busy());

        sync->syncWith("");  // cancelled
        QVERIFY(!sync->busy());
        QVERIFY(sync->status().isEmpty());

        sync->syncWith(" tecleada ");
        QCOMPARE(nextStatus(*sync), QString("✓ Datos subidos a la nube"));
        QCOMPARE(device.passwords().get(), std::nullopt);
    }

    void conflictIsResolvedAsChosen_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<std::vector<std::string>>("accountsOnA");
        // The choice takes one side whole and merges nothing: keepLocal leaves A without "Cuenta
        // B", and keepRemote costs it "Otra de A".
        QTest::newRow("keep this device") << "keepLocal" << std::vector<std::string>({"Cuenta A", "Otra de A"});
        QTest::newRow("use the cloud") << "keepRemote" << std::vector<std::string>({"Cuenta A", "Cuenta B"});
    }
    void conflictIsResolvedAsChosen() {
        QFETCH(QString, choice);
        QFETCH(std::vector<std::string>, accountsOnA);
        Conflict conflict;
        QVERIFY(conflict.make());
        auto sync = open(conflict.a);
        QVERIFY(sync);
        QSignalSpy found(sync.get(), &SyncSettingsViewModel::conflictFound);
        sync->syncNow();
        QVERIFY(found.wait(10000));
        QVERIFY(sync->busy());  // until the dialog is answered
        QVERIFY(sync->status().isEmpty());
        QVERIFY(!sync->progressVisible());  // nothing moves while the dialog asks

        sync->resolveConflict(choice);
        // Read with no event loop turn in between, so resolveConflict() itself must bring the
        // progress back at 0 % before any work is done.
        QCOMPARE(sync->progressText(), QString("Sincronizando… 0 %"));
        QCOMPARE(nextStatus(*sync), QString("✓ Conflicto resuelto"));
        QVERIFY(!sync->busy());
        QCOMPARE(conflict.a.accountNames(), accountsOnA);
        // A new device takes what the cloud now holds.
        CloudLedger c(conflict.storage);
        prepare(c, "");
        QCOMPARE(c.cloud.runSync(kPassword, CloudBackup::WhenBusy::wait), std::optional(SyncOutcome::pulled));
        // The same list is expected on C as on A. With keepLocal this proves that A's data
        // replaced B's push in the cloud; with keepRemote, that the cloud was left as it was.
        QCOMPARE(c.accountNames(), accountsOnA);
    }

    void cancelledConflictWritesNothing() {
        Conflict conflict;
        QVERIFY(conflict.make());
        // Taken after make(), whose own pushes already count as uploads.
        const int uploads = conflict.storage->uploads();
        auto sync = open(conflict.a);
        QVERIFY(sync);
        QSignalSpy found(sync.get(), &SyncSettingsViewModel::conflictFound);
        sync->syncNow();
        QVERIFY(found.wait(10000));
        sync->cancelConflict();
        // Compared without waiting, because cancelling settles the status and the busy flag within
        // the call.
        QCOMPARE(sync->status(), QString("✓ Conflicto resuelto"));
        QVERIFY(!sync->busy());
        QCOMPARE(conflict.storage->uploads(), uploads);
        QCOMPARE(conflict.a.accountNames(), std::vector<std::string>({"Cuenta A", "Otra de A"}));
        // The next sync finds the same conflict.
        QCOMPARE(conflict.a.cloud.runSync(kPassword, CloudBackup::WhenBusy::wait), std::optional(SyncOutcome::conflict));
    }

    void failuresShowTheirMessage_data() {
        QTest::addColumn<bool>("cloudDown");
        QTest::addColumn<QString>("status");
        QTest::newRow("cloud unreachable") << true << "✗ No se pudo conectar a la nube. Verifica tu conexión a internet.";
        QTest::newRow("wrong password at a pull") << false << "✗ Contraseña incorrecta o backup corrupto";
    }
    void failuresShowTheirMessage() {
        QFETCH(bool, cloudDown);
        QFETCH(QString, status);
        auto storage = std::make_shared<TestCloudFolder>();
        CloudLedger a(storage);
        CloudLedger b(storage);
        prepare(a, "Cuenta A");
        prepare(b, "");
        // QVERIFY on the optional asks only that the run gave an outcome. It puts a file in the
        // cloud for B to stumble on.
        QVERIFY(a.cloud.runSync(kPassword, CloudBackup::WhenBusy::wait));
        // Set for both rows. With the cloud down the network message still wins, because the run
        // fails before there is any content to decrypt.
        b.passwords().set("otra clave");
        // Must come after A's push, which would otherwise fail as well.
        if (cloudDown) storage->failWith(BackupStorageException::networkError());
        auto sync = open(b);
        QVERIFY(sync);
        sync->syncNow();
        QCOMPARE(nextStatus(*sync), status);
        QVERIFY(!sync->busy());
        // A failed pull leaves the ledger as it was, here without accounts.
        QVERIFY(b.accountNames().empty());
    }

    void syncRunsWhileARestoreIsGoing() {
        CloudLedger device;
        prepare(device, "Cuenta");
        device.storage->put("Corvalune-Backup-20250301-080000.encjson", "{}");
        BackupSettingsViewModel backup;
        QVERIFY(testing::bindAndLoad(backup, device.ledger));
        // Holds back only files whose name starts this way, so the restore stays stuck in its read
        // while the sync, whose file is named differently, goes through.
        device.storage->holdReads("Corvalune-Backup-");
        backup.restoreBackup("Corvalune-Backup-20250301-080000.encjson", kPassword);
        QVERIFY(backup.busy());

        auto sync = open(device);
        QVERIFY(sync);
        sync->syncNow();
        QCOMPARE(nextStatus(*sync), QString("✓ Datos subidos a la nube"));
        QVERIFY(backup.busy());
        device.storage->holdReads(std::nullopt);
        // The restore only has to end. Whether it succeeds doesn't matter here, and the file's
        // content is just a pair of braces.
        QVERIFY(QTest::qWaitFor([&] { return !backup.busy(); }, 5000));
    }
};

// Here lastSyncedAtInvalidated is the sign that a run recorded a sync. Where nothing should
// happen, the case waits a short while for that signal to stay away and also compares the read
// counter, which would reveal a run that reached the cloud but recorded nothing.
class SyncLifecycleObserverTest : public QObject {
    Q_OBJECT

private slots:
    void foregroundSyncsAtMostOncePerInterval() {
        CloudLedger device;
        prepare(device, "Cuenta");
        QSignalSpy recorded(&device.ledger.context, &ScreenContext::lastSyncedAtInvalidated);
        {
            // The spy watches the context and not the observer, so it goes on working after this
            // observer is destroyed and the next one takes over.
            SyncLifecycleObserver observer(device.ledger.context, {.betweenActivationRuns = std::chrono::hours(1)});
            observer.onApplicationStateChanged(Qt::ApplicationActive);
            QVERIFY(recorded.wait(10000));
            QCOMPARE(device.storage->uploads(), 1);
            QVERIFY(device.setting("sync_last_checksum").has_value());

            // Gives a sync something to push, so that the silence that follows comes from the
            // interval and not from unchanged data.
            device.addAccount("Otra");
            const int reads = device.storage->readsStarted();
            observer.onApplicationStateChanged(Qt::ApplicationActive);
            observer.onApplicationStateChanged(Qt::ApplicationInactive);
            QVERIFY(!recorded.wait(300));
            QCOMPARE(device.storage->readsStarted(), reads);  // back within the hour: no request
        }
        // With an interval of zero the activation runs at once and pushes "Otra", the change held
        // back above, which brings the uploads from 1 to 2.
        SyncLifecycleObserver later(device.ledger.context, {.betweenActivationRuns = std::chrono::milliseconds(0)});
        later.onApplicationStateChanged(Qt::ApplicationActive);
        QVERIFY(recorded.wait(10000));
        QCOMPARE(device.storage->uploads(), 2);
    }

    void backgroundPushesOnlyAChangeMadeHere_data() {
        QTest::addColumn<int>("state");
        QTest::newRow("suspended") << int(Qt::ApplicationSuspended);
        QTest::newRow("hidden") << int(Qt::ApplicationHidden);
    }
    // One observer goes through three situations: never synced, synced with nothing new, and
    // synced with a new account. Only the last may reach the cloud, taking the uploads from 1 to
    // 2. Each row repeats this for one of the two background states.
    void backgroundPushesOnlyAChangeMadeHere() {
        QFETCH(int, state);
        CloudLedger device;
        prepare(device, "Cuenta");
        SyncLifecycleObserver observer(device.ledger.context);
        QSignalSpy recorded(&device.ledger.context, &ScreenContext::lastSyncedAtInvalidated);
        observer.onApplicationStateChanged(static_cast<Qt::ApplicationState>(state));
        QVERIFY(!recorded.wait(300));
        QCOMPARE(device.storage->readsStarted(), 0);  // never synced here: the first sync is the foreground's

        QCOMPARE(device.cloud.runSync(kPassword, CloudBackup::WhenBusy::wait), std::optional(SyncOutcome::pushed));
        observer.onApplicationStateChanged(static_cast<Qt::ApplicationState>(state));
        QVERIFY(!recorded.wait(300));
        QCOMPARE(device.storage->readsStarted(), 1);  // nothing changed since: no request (the one read was the push's)

        device.addAccount("Nueva");
        observer.onApplicationStateChanged(static_cast<Qt::ApplicationState>(state));
        QVERIFY(recorded.wait(10000));
        QCOMPARE(device.storage->uploads(), 2);
    }

    void quittingWaitsForTheLastPushButNotForever() {
        CloudLedger device;
        prepare(device, "Cuenta");
        QCOMPARE(device.cloud.runSync(kPassword, CloudBackup::WhenBusy::wait), std::optional(SyncOutcome::pushed));
        // A change made since the last sync; without one the quitting observer would have nothing
        // to push.
        device.addAccount("Antes de cerrar");
        {
            SyncLifecycleObserver observer(device.ledger.context);
            // No event loop runs between this call and the end of the scope, so the push has to be
            // finished by the observer's destructor and can't depend on a later event.
            observer.onQuitting();
        }  // its end waits for the run
        QCOMPARE(device.storage->uploads(), 2);

        device.addAccount("Con la nube parada");
        // The push needs a read first, so holding reads keeps it from ending and leaves only the
        // limit to end the wait.
        device.storage->holdReads("Lumarest-Sync-");
        const auto started = std::chrono::steady_clock::now();
        {
            SyncLifecycleObserver observer(device.ledger.context, {.quitLimit = std::chrono::milliseconds(300)});
            observer.onQuitting();
        }
        // Far above the limit of 300 ms, so that a slow machine doesn't fail the case, yet low
        // enough to catch a wait without end.
        QVERIFY(std::chrono::steady_clock::now() - started < std::chrono::seconds(5));
        QCOMPARE(device.storage->uploads(), 2);
        // Lets the held read go before the device is destroyed at the end of the case.
        device.storage->holdReads(std::nullopt);
    }

    void nothingHappensWithoutItsConditions_data() {
        QTest::addColumn<QString>("missing");
        QTest::newRow("sync disabled") << "enabled";
        QTest::newRow("no remembered password") << "password";
        QTest::newRow("empty remembered password") << "empty password";
        QTest::newRow("no provider") << "provider";
    }
    void nothingHappensWithoutItsConditions() {
        QFETCH(QString, missing);
        CloudLedger device;
        prepare(device, "Cuenta");
        // prepare() meets every condition and each row then takes one back, so a row shows that
        // the one missing condition is enough to stop the run.
        if (missing == "enabled") device.setSetting("sync_enabled", "false");
        if (missing == "password") device.passwords().clear();
        if (missing == "empty password") device.passwords().set("");
        if (missing == "provider") device.setSetting("backup_provider_type", "");
        SyncLifecycleObserver observer(device.ledger.context);
        QSignalSpy recorded(&device.ledger.context, &ScreenContext::lastSyncedAtInvalidated);
        observer.onApplicationStateChanged(Qt::ApplicationActive);
        QVERIFY(!recorded.wait(400));
        // Checked along with the uploads, since a run that only looked at the cloud and then gave
        // up would still count as a read.
        QCOMPARE(device.storage->readsStarted(), 0);
        QCOMPARE(device.storage->uploads(), 0);
    }

    void runsNeverOverlap() {
        CloudLedger device;
        prepare(device, "Cuenta");
        // An interval of zero, so that a notification being ignored can only be due to the run
        // already going.
        SyncLifecycleObserver observer(device.ledger.context, {.betweenActivationRuns = std::chrono::milliseconds(0)});
        // Parks the run in its first read, which makes the overlap certain instead of a matter of
        // timing.
        device.storage->holdReads("Lumarest-Sync-");
        observer.onApplicationStateChanged(Qt::ApplicationActive);
        QVERIFY(QTest::qWaitFor([&] { return device.storage->readsStarted() == 1; }, 5000));
        // Its own run is going: the next notification starts nothing.
        observer.onApplicationStateChanged(Qt::ApplicationSuspended);
        QTest::qWait(200);
        QCOMPARE(device.storage->readsStarted(), 1);
        device.storage->holdReads(std::nullopt);
        QVERIFY(QTest::qWaitFor([&] { return device.storage->uploads() == 1; }, 10000));
        QTest::qWait(200);
        // Still one read after the run has ended: the notification sent meanwhile was dropped and
        // not kept for later.
        QCOMPARE(device.storage->readsStarted(), 1);

        // The settings screen's sync is going: an automatic one is dropped, not queued.
        auto sync = open(device);
        QVERIFY(sync);
        device.storage->holdReads("Lumarest-Sync-");
        sync->syncNow();
        QVERIFY(QTest::qWaitFor([&] { return device.storage->readsStarted() == 2; }, 5000));
        observer.onApplicationStateChanged(Qt::ApplicationActive);
        QTest::qWait(300);
        device.storage->holdReads(std::nullopt);
        // Nothing changed since the first run's push: nothing to send.
        QCOMPARE(nextStatus(*sync), QString("✓ Ya estabas sincronizado"));
        QTest::qWait(300);
        // One read for each of the two runs, the observer's and the screen's. A queued automatic
        // run would have made a third.
        QCOMPARE(device.storage->readsStarted(), 2);
        QCOMPARE(device.storage->uploads(), 1);
    }

    void aFirstSyncOverDataOfItsOwnAsksFirst() {
        auto storage = std::make_shared<TestCloudFolder>();
        CloudLedger a(storage);
        CloudLedger c(storage);
        // Keeps the ids drawn by the two devices apart, so that their accounts count as different
        // data.
        c.ledger.idsDrawn = 100;
        prepare(a, "De la nube");
        QCOMPARE(a.cloud.runSync(kPassword, CloudBackup::WhenBusy::wait), std::optional(SyncOutcome::pushed));
        // C has data of its own and no earlier sync to compare it with, so neither side can be
        // taken as the newer one and the ledger must stay untouched until someone chooses.
        prepare(c, "Mía");
        SyncLifecycleObserver observer(c.ledger.context);
        QSignalSpy found(&observer, &SyncLifecycleObserver::conflictFound);
        QSignalSpy replaced(&observer, &SyncLifecycleObserver::ledgerReplaced);
        observer.onApplicationStateChanged(Qt::ApplicationActive);
        QVERIFY(found.wait(10000));
        QCOMPARE(c.accountNames(), std::vector<std::string>({"Mía"}));
        QVERIFY(replaced.isEmpty());
    }

    void conflictGoesToTheDialogAndItsChoiceIsApplied() {
        Conflict conflict;
        QVERIFY(conflict.make());
        SyncLifecycleObserver observer(conflict.a.ledger.context);
        QSignalSpy found(&observer, &SyncLifecycleObserver::conflictFound);
        observer.onApplicationStateChanged(Qt::ApplicationActive);
        QVERIFY(found.wait(10000));

        // Cancelled: nothing is written, and the next notification asks again.
        const int uploads = conflict.storage->uploads();
        observer.cancelConflict();
        observer.resolveConflict("keepLocal");  // no conflict pending any more: ignored
        // Going to the background counts too, because A has synced before and has changed since.
        // The uploads compared below also show that the late "keepLocal" pushed nothing.
        observer.onApplicationStateChanged(Qt::ApplicationHidden);
        QVERIFY(found.wait(10000));
        QCOMPARE(conflict.storage->uploads(), uploads);

        // Made only now, so that it records just the replacement that follows this choice.
        QSignalSpy replaced(&observer, &SyncLifecycleObserver::ledgerReplaced);
        observer.resolveConflict("keepRemote");
        QVERIFY(replaced.wait(10000));
        QCOMPARE(replaced[0][0].toString(), QString("Datos reemplazados por los de la nube"));
        // "Otra de A" is gone: the cloud's data replaced the ledger and wasn't added to it.
        QCOMPARE(conflict.a.accountNames(), std::vector<std::string>({"Cuenta A", "Cuenta B"}));
    }
};

}  // namespace lumarest

// Written out because QTEST_MAIN runs a single test class. The application object must exist
// before the tests, whose waits need an event loop. The failures of both classes are added up, so
// the exit code is zero only when both pass.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    int failures = 0;
    lumarest::SyncSettingsViewModelTest settings;
    failures += QTest::qExec(&settings, argc, argv);
    lumarest::SyncLifecycleObserverTest observer;
    failures += QTest::qExec(&observer, argc, argv);
    return failures;
}

#include "sync_settings_and_observer_test.moc"
