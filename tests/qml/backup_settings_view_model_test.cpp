/*
 * Runs the settings screen's backup view model against a test device whose cloud can be made to
 * fail, stall or lose its sign-in. A test stores its settings in the device first, then opens the
 * view model, which reads them and loads the connection and the file list. The request calls only
 * ask, through signals that lead to a password or a confirmation; separate calls then do the work.
 * Signing in, backing up and restoring raise the busy flag and end with a status text that begins
 * with ✓ or ✗, which the tests await before they look at the device.
 */
#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <memory>

#include "application/backup/google_drive_storage_factory.h"
#include "data/backup/oauth_token_store.h"
#include "platform/curl_http_client.h"
#include "platform/in_memory_secret_store.h"
#include "presentation/features/settings/backup_settings_view_model.h"
#include "presentation/shared/ledger_undo_view_model.h"
#include "support/cloud_ledger.h"
#include "support/fake_google_server.h"
#include "support/progress_trail.h"
#include "support/temp_dir.h"

namespace lumarest {
namespace {

using testing::CloudLedger;
using State = BackupSettingsViewModel::ConnectionState;

// Opens the "Backup" section and waits for its settings, chip and list.
std::unique_ptr<BackupSettingsViewModel> open(CloudLedger& device) {
    // The view model is given a pointer to the device's own context, so the device must outlive
    // it: the tests declare it first.
    auto backup = std::make_unique<BackupSettingsViewModel>();
    backup->setContext(&device.ledger.context);
    // The settings, the connection check and the file list can finish at different moments, so all
    // three conditions are needed: an earlier look could see Checking or an unfinished list. The
    // result is null after five seconds, which the tests check before they go on.
    if (!QTest::qWaitFor([&] { return backup->state() != LedgerViewModel::State::Loading && !backup->filesLoading() &&
                                      backup->connection() != State::Checking; },
                         5000))
        return nullptr;
    return backup;
}

// Waits for the section's status line to show something.
QString nextStatus(BackupSettingsViewModel& backup) {
    // Returns at once if a text is already showing, so it's only good when the line was empty or
    // the call before it has emptied it. Where an older text may still stand, the tests wait for
    // the exact new one instead. A timeout gives an empty string, which none of the expected texts
    // equals.
    if (!QTest::qWaitFor([&] { return !backup.status().isEmpty(); }, 10000)) return {};
    return backup.status();
}

bool waitForRows(BackupSettingsViewModel& backup, int rows) {
    // The row count alone could still be that of the list before a reload, so loading has to be
    // over as well.
    return QTest::qWaitFor([&] { return !backup.filesLoading() && backup.files()->rowCount() == rows; }, 5000);
}

QString rowText(BackupSettingsViewModel& backup, int row, BackupFilesModel::Role role) {
    return backup.files()->data(backup.files()->index(row), role).toString();
}

// A device with Google Drive chosen and one backup made with `password`.
std::unique_ptr<BackupSettingsViewModel> openWithOneBackup(CloudLedger& device, const QString& password) {
    device.setSetting("backup_provider_type", "googleDrive");
    auto backup = open(device);
    if (!backup) return nullptr;
    backup->createBackup(password);
    // The status can show before the list has been read again, so the new row is awaited too.
    // Without that, a caller could ask for row 0 of an empty list.
    if (nextStatus(*backup) != QStringLiteral("✓ Backup creado") || !waitForRows(*backup, 1)) return nullptr;
    return backup;
}

}  // namespace

class BackupSettingsViewModelTest : public QObject {
    Q_OBJECT

private slots:
    // The moments below are shown in local time: the tests run in UTC.
    void initTestCase() { testing::useUtcAsLocalTime(); }

    void opensWithNothingStored() {
        CloudLedger device;
        auto backup = open(device);
        QVERIFY(backup);
        QCOMPARE(backup->providerChoices(), QStringList({"Ninguno", "Google Drive"}));
        QCOMPARE(backup->providerIndex(), 0);
        QVERIFY(!backup->hasProvider());
        QCOMPARE(backup->frequency(), QString("never"));
        QVERIFY(!backup->rememberPassword());
        QCOMPARE(backup->lastBackupText(), QString("Nunca se ha creado un backup"));
        QCOMPARE(backup->connection(), State::NotConnected);
        QVERIFY(backup->filesEmpty());
        QVERIFY(backup->status().isEmpty());
    }

    void opensWithTheStoredSettings() {
        CloudLedger device;
        device.setSetting("backup_provider_type", "googleDrive");
        device.setSetting("backup_frequency", "weekly");
        device.setSetting("backup_remember_password", "true");
        // Seconds and milliseconds are dropped for display: 09:30:05.123Z reads 09:30.
        device.setSetting("backup_last_backup_at", "2025-03-14T09:30:05.123Z");
        auto backup = open(device);
        QVERIFY(backup);
        QCOMPARE(backup->providerIndex(), 1);
        QCOMPARE(backup->frequency(), QString("weekly"));
        QVERIFY(backup->rememberPassword());
        QCOMPARE(backup->lastBackupText(), QString("Último backup: 2025-03-14 09:30"));
        QCOMPARE(backup->connection(), State::Connected);

        // The sign-in is lost while the first view model is alive, and a second one is opened to
        // check the connection afresh. It's fully loaded before the assignment destroys the old
        // one.
        device.storage->setAuthenticated(false);
        backup = open(device);
        QVERIFY(backup);
        QCOMPARE(backup->connection(), State::NotConnected);
    }

    void oneDriveIsListedOnlyWhileChosenAndHasNoStorage() {
        CloudLedger device;
        device.setSetting("backup_provider_type", "oneDrive");
        auto backup = open(device);
        QVERIFY(backup);
        QCOMPARE(backup->providerChoices(), QStringList({"Ninguno", "Google Drive", "OneDrive"}));
        QCOMPARE(backup->providerIndex(), 2);
        QCOMPARE(backup->connection(), State::NotConnected);

        backup->signIn();
        QCOMPARE(nextStatus(*backup), QString("✗ Backup no configurado para este proveedor"));
        QVERIFY(!backup->busy());
        backup->requestBackup();
        // Being chosen isn't enough: without a storage the provider counts as not connected. The
        // text of the failed sign-in may still be showing, so the exact new one is awaited, not
        // just any text.
        QVERIFY(QTest::qWaitFor([&] { return backup->status() == "✗ Conecta un proveedor primero"; }, 5000));

        // Indexes refer to the list as it stands at the call. Google Drive is 1 both before and
        // after OneDrive leaves, but the list then has two entries, so the later call with 2 is
        // out of range.
        backup->chooseProvider(1);
        QCOMPARE(backup->providerChoices(), QStringList({"Ninguno", "Google Drive"}));
        QVERIFY(backup->status().isEmpty());  // choosing clears it
        QVERIFY(QTest::qWaitFor([&] { return backup->connection() == State::Connected; }, 5000));
        QCOMPARE(device.setting("backup_provider_type"), std::optional<std::string>("googleDrive"));

        backup->chooseProvider(2);  // OneDrive is gone from the list: nothing happens
        QCOMPARE(backup->providerIndex(), 1);
        backup->chooseProvider(0);
        QVERIFY(!backup->hasProvider());
        QVERIFY(QTest::qWaitFor([&] { return device.setting("backup_provider_type") == ""; }, 5000));
    }

    void connectSignsInAndShowsTheOutcome() {
        CloudLedger device;
        device.setSetting("backup_provider_type", "googleDrive");
        device.storage->setAuthenticated(false);
        auto backup = open(device);
        QVERIFY(backup);
        QCOMPARE(backup->connection(), State::NotConnected);

        // Stays in force until it's lifted with nullopt below.
        device.storage->failWith(BackupStorageException::networkError());
        backup->signIn();
        // Busy is awaited here, whereas the tests of createBackup() and restoreBackup() expect it
        // as soon as the call returns. Seeing it first shows that the attempt began before its
        // outcome is read.
        QVERIFY(QTest::qWaitFor([&] { return backup->busy(); }, 5000));
        QCOMPARE(nextStatus(*backup), QString("✗ No se pudo conectar a la nube. Verifica tu conexión a internet."));
        QVERIFY(!backup->busy());
        QCOMPARE(backup->connection(), State::NotConnected);

        device.storage->failWith(std::nullopt);
        backup->signIn();
        // The ✗ text of the first attempt may still show at this point, and nextStatus() could
        // return that one.
        QVERIFY(QTest::qWaitFor([&] { return backup->status() == "✓ Conectado"; }, 5000));
        QVERIFY(!backup->busy());
        QVERIFY(QTest::qWaitFor([&] { return backup->connection() == State::Connected; }, 5000));
    }

    // Takes the whole path of a sign-in: configuration file, token store, HTTP client and browser,
    // with a fake server in place of Google's.
    void connectSignsInToGoogleDriveThroughTheBrowser() {
        testing::FakeGoogleServer google;
        testing::TestBrowser browser;
        InMemorySecretStore secrets;
        OAuthTokenStore tokens(secrets);
        // The client and endpoints as a user writes them in the data directory's google-cloud.json.
        testing::TempDir configured;
        const auto config = google.config();
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the factory is given its directory.
        std::ofstream(configured / "google-cloud.json")
            << nlohmann::json{{"client_id", config.clientId},
                              {"client_secret", config.clientSecret},
                              {"authorization_endpoint", config.authorizationEndpoint},
                              {"token_endpoint", config.tokenEndpoint},
                              {"drive_base_url", config.driveBaseUrl}}
                   .dump();
        CloudLedger device(googleDriveStorageFactory(configured.path(), tokens, std::make_shared<CurlHttpClient>(),
                                                     browser.opener()));
        device.setSetting("backup_provider_type", "googleDrive");
        auto backup = open(device);
        QVERIFY(backup);
        QCOMPARE(backup->connection(), State::NotConnected);

        backup->signIn();
        QVERIFY(QTest::qWaitFor([&] { return backup->busy(); }, 5000));
        QCOMPARE(nextStatus(*backup), QString("✓ Conectado"));
        QVERIFY(QTest::qWaitFor([&] { return backup->connection() == State::Connected; }, 5000));
        // One sign-in opens one page: neither opening the section nor checking the connection may
        // send the user to the browser.
        QCOMPARE(browser.pages().size(), std::size_t(1));

        backup->createBackup("clave");
        QCOMPARE(nextStatus(*backup), QString("✓ Backup creado"));
        QVERIFY(waitForRows(*backup, 1));
        QCOMPARE(google.files().size(), std::size_t(1));
        QCOMPARE(rowText(*backup, 0, BackupFilesModel::FilenameRole), QString::fromStdString(google.files()[0].name));
    }

    void backupNeedsAProviderAndAPassword() {
        CloudLedger device;
        auto backup = open(device);
        QVERIFY(backup);
        QSignalSpy asked(backup.get(), &BackupSettingsViewModel::backupPasswordNeeded);
        backup->requestBackup();
        QCOMPARE(nextStatus(*backup), QString("✗ Conecta un proveedor primero"));
        QVERIFY(asked.isEmpty());

        backup->chooseProvider(1);
        backup->requestBackup();
        // wait() sees only signals emitted after it starts, so the answer has to come from the
        // event loop, not from inside requestBackup(). The request follows chooseProvider()
        // directly and must already see the new provider.
        QVERIFY(asked.wait(5000));
        QCOMPARE(asked.last()[0].toBool(), true);  // no backup yet: the warning line

        // A cancelled dialog hands over nothing; an empty password counts as cancelled.
        backup->createBackup("");
        QVERIFY(!backup->busy());
        QCOMPARE(backup->status(), QString());
        // Absence can't be awaited, so the event loop gets 100 ms in which a wrongly started
        // upload would show.
        QTest::qWait(100);
        QCOMPARE(device.storage->uploads(), 0);
    }

    void createdBackupIsListedAndRecorded() {
        CloudLedger device;
        device.setSetting("backup_provider_type", "googleDrive");
        auto backup = open(device);
        QVERIFY(backup);
        backup->createBackup(" clave con espacios ");
        // createBackup() raises busy before it returns, so a second call right after it finds the
        // flag set.
        QVERIFY(backup->busy());
        QCOMPARE(nextStatus(*backup), QString("✓ Backup creado"));
        QVERIFY(!backup->busy());
        QVERIFY(waitForRows(*backup, 1));

        // The fixed clock says 2025-03-07 12:34:56.789 UTC.
        QCOMPARE(device.setting("backup_last_backup_at"), std::optional<std::string>("2025-03-07T12:34:56.789Z"));
        QCOMPARE(backup->lastBackupText(), QString("Último backup: 2025-03-07 12:34"));
        // The name carries the same moment down to the second: 12:34:56.789 becomes 123456, while
        // the line shown to the user stops at the minute.
        QCOMPARE(rowText(*backup, 0, BackupFilesModel::FilenameRole), QString("Corvalune-Backup-20250307-123456.encjson"));
        QVERIFY(rowText(*backup, 0, BackupFilesModel::DetailsRole).endsWith(" KB"));
        // The box is unchecked: the password is not remembered.
        QCOMPARE(device.passwords().get(), std::nullopt);

        // Once a backup is known, the dialog has no warning line.
        QSignalSpy asked(backup.get(), &BackupSettingsViewModel::backupPasswordNeeded);
        backup->requestBackup();
        QVERIFY(asked.wait(5000));
        QCOMPARE(asked.last()[0].toBool(), false);
    }

    void checkedBoxRemembersThePasswordAsTyped() {
        CloudLedger device;
        device.setSetting("backup_provider_type", "googleDrive");
        auto backup = open(device);
        QVERIFY(backup);
        backup->chooseRememberPassword(true);
        QVERIFY(QTest::qWaitFor([&] { return device.setting("backup_remember_password") == "true"; }, 5000));
        // Checking alone stores nothing.
        QCOMPARE(device.passwords().get(), std::nullopt);

        backup->createBackup(" clave ");
        QCOMPARE(nextStatus(*backup), QString("✓ Backup creado"));
        // Spaces at either end belong to the password: with them trimmed, the remembered one would
        // no longer be the one the backup was made with.
        QCOMPARE(device.passwords().get(), std::optional<std::string>(" clave "));

        backup->chooseRememberPassword(false);
        // Unchecking forgets the password as well as storing "false". Only the password is
        // awaited, so the setting has to be written by the time it's gone.
        QVERIFY(QTest::qWaitFor([&] { return !device.passwords().get().has_value(); }, 5000));
        QCOMPARE(device.setting("backup_remember_password"), std::optional<std::string>("false"));
    }

    void frequencyIsStoredByItsName() {
        CloudLedger device;
        auto backup = open(device);
        QVERIFY(backup);
        backup->chooseFrequency("monthly");
        QCOMPARE(backup->frequency(), QString("monthly"));
        QVERIFY(QTest::qWaitFor([&] { return device.setting("backup_frequency") == "monthly"; }, 5000));
        backup->chooseFrequency("yearly");
        QCOMPARE(backup->frequency(), QString("monthly"));
    }

    void failedBackupShowsTheCloudsMessage() {
        CloudLedger device;
        device.setSetting("backup_provider_type", "googleDrive");
        auto backup = open(device);
        QVERIFY(backup);
        // Set after opening, so the list loads normally and the failure meets the backup itself.
        device.storage->failWith(BackupStorageException::quotaExceeded());
        backup->createBackup("clave");
        QCOMPARE(nextStatus(*backup), QString("✗ Se alcanzó el límite de almacenamiento de tu cuenta."));
        QVERIFY(!backup->busy());
        // The time is recorded only for a backup that succeeded; written any earlier, it would
        // claim one that doesn't exist.
        QCOMPARE(device.setting("backup_last_backup_at"), std::nullopt);
        QCOMPARE(backup->lastBackupText(), QString("Nunca se ha creado un backup"));
    }

    void restoreBringsTheBackedUpLedgerBack() {
        CloudLedger device;
        device.addAccount("Antes");
        auto backup = openWithOneBackup(device, "clave");
        QVERIFY(backup);
        // Added after the backup was made, so it exists only in the ledger and tells a replacement
        // from a merge: after the restore "Antes" alone must remain.
        device.addAccount("Después");
        QSignalSpy confirm(backup.get(), &BackupSettingsViewModel::restoreConfirmationNeeded);
        const QString name = rowText(*backup, 0, BackupFilesModel::FilenameRole);
        backup->requestRestore(name);
        QVERIFY(confirm.wait(5000));
        QCOMPARE(confirm.last()[0].toString(), name);

        QSignalSpy replaced(backup.get(), &BackupSettingsViewModel::ledgerReplaced);
        backup->restoreBackup(name, "clave");
        QVERIFY(backup->busy());
        QCOMPARE(nextStatus(*backup), QString("✓ Datos restaurados"));
        QVERIFY(!backup->busy());
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(replaced[0][0].toString(), QString("Datos restaurados correctamente"));
        QCOMPARE(device.accountNames(), std::vector<std::string>({"Antes"}));
        // The notice's "Deshacer": the data before the restore come back.
        LedgerUndoViewModel undo;
        // The undo belongs to another view model over the same ledger, so the restore must have
        // left in that ledger what is needed to take it back.
        QVERIFY(testing::bindAndLoad(undo, device.ledger));
        QSignalSpy undone(&undo, &LedgerUndoViewModel::undone);
        undo.undo();
        QVERIFY(undone.wait(10000));
        QCOMPARE(device.accountNames(), std::vector<std::string>({"Antes", "Después"}));
    }

    void progressMovesWhileABackupIsMadeAndRestoredThenHides() {
        CloudLedger device;
        device.setSetting("backup_provider_type", "googleDrive");
        // Gives the runs enough data for the progress to pass through values between the first and
        // the last, which the trail checks rely on.
        device.addTransactions(2500);
        auto backup = open(device);
        QVERIFY(backup);
        QVERIFY(!backup->progressVisible());
        // Has to be attached before the run starts, or its first values would be missed; clear()
        // then separates the runs that follow.
        testing::ProgressTrail trail(*backup);

        backup->createBackup("clave");
        QCOMPARE(backup->progressText(), QString("Creando backup… 0 %"));
        QCOMPARE(nextStatus(*backup), QString("✓ Backup creado"));
        QVERIFY(!backup->progressVisible());
        QCOMPARE(trail.faultsOfACompleteRun("Creando backup…"), QString());
        QVERIFY(waitForRows(*backup, 1));
        const QString name = rowText(*backup, 0, BackupFilesModel::FilenameRole);

        // A wrong password is found once the whole file was read: never 100 %.
        trail.clear();
        backup->restoreBackup(name, "otra");
        QCOMPARE(nextStatus(*backup), QString("✗ Contraseña incorrecta o backup corrupto"));
        QVERIFY(!backup->progressVisible());
        // More than two values show that the restore was under way when the failure came, not
        // refused at the start.
        QVERIFY(trail.seen().size() > 2);
        QVERIFY(!trail.reachedTheEnd());

        trail.clear();
        backup->restoreBackup(name, "clave");
        QCOMPARE(backup->progressText(), QString("Restaurando… 0 %"));
        QCOMPARE(nextStatus(*backup), QString("✓ Datos restaurados"));
        QVERIFY(!backup->progressVisible());
        QCOMPARE(trail.faultsOfACompleteRun("Restaurando…"), QString());
    }

    void failedRestoreKeepsTheLedger_data() {
        // The damage column picks the branch in the test: two rows alter the stored file, one the
        // password and one the connection.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("status");
        QTest::newRow("wrong password") << "password" << "✗ Contraseña incorrecta o backup corrupto";
        QTest::newRow("newer schema") << "schema" << "✗ Este backup es de una versión más nueva de la app";
        QTest::newRow("another kind of file") << "magic" << "✗ El archivo no es un backup válido";
        QTest::newRow("cloud unreachable") << "network"
                                           << "✗ No se pudo conectar a la nube. Verifica tu conexión a internet.";
    }
    void failedRestoreKeepsTheLedger() {
        QFETCH(QString, damage);
        QFETCH(QString, status);
        CloudLedger device;
        device.addAccount("Antes");
        auto backup = openWithOneBackup(device, "clave");
        QVERIFY(backup);
        const std::string name = rowText(*backup, 0, BackupFilesModel::FilenameRole).toStdString();
        if (damage == "schema" || damage == "magic") {
            // The same file put back changed, as a newer program or another one would have written it.
            const auto files = device.storage->files();
            const auto file = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.name == name; });
            QVERIFY(file != files.end());
            nlohmann::json envelope = nlohmann::json::parse(file->content);
            // Has to stay above the schema version the program accepts: once that reaches 5, this
            // row needs a higher number.
            if (damage == "schema") envelope["schema_version"] = 5;
            else envelope["magic"] = "OtroFormato";
            device.storage->put(name, envelope.dump());
        }
        if (damage == "network") device.storage->failWith(BackupStorageException::networkError());
        // Missing from the backup, so it would vanish if a failed restore had already replaced the
        // ledger.
        device.addAccount("Después");

        backup->restoreBackup(QString::fromStdString(name), damage == "password" ? "otra" : "clave");
        QCOMPARE(nextStatus(*backup), status);
        QVERIFY(!backup->busy());
        QCOMPARE(device.accountNames(), std::vector<std::string>({"Antes", "Después"}));
    }

    void restoreOfAFileThatIsNotJsonClearsTheBusyFlag() {
        CloudLedger device;
        device.setSetting("backup_provider_type", "googleDrive");
        device.storage->put("notas.encjson", "esto no es JSON");
        auto backup = open(device);
        QVERIFY(backup);
        backup->restoreBackup("notas.encjson", "clave");
        const QString status = nextStatus(*backup);
        // The wording isn't fixed here: the text must be the mark, a space and at least one more
        // character.
        QVERIFY2(status.startsWith("✗ ") && status.size() > 2, qPrintable(status));
        QVERIFY(!backup->busy());
    }

    void deletedBackupLeavesTheList() {
        CloudLedger device;
        device.setSetting("backup_provider_type", "googleDrive");
        device.storage->put("a.encjson", "a");
        device.storage->put("b.encjson", "b");
        auto backup = open(device);
        QVERIFY(backup);
        QVERIFY(waitForRows(*backup, 2));
        QSignalSpy confirm(backup.get(), &BackupSettingsViewModel::deleteConfirmationNeeded);
        backup->requestDelete("a.encjson");
        QVERIFY(confirm.wait(5000));
        QCOMPARE(confirm.last()[0].toString(), QString("a.encjson"));

        backup->deleteBackup("a.encjson");
        QVERIFY(waitForRows(*backup, 1));
        QCOMPARE(rowText(*backup, 0, BackupFilesModel::FilenameRole), QString("b.encjson"));

        // A failed deletion shows nothing and keeps the list.
        QSignalSpy notices(backup.get(), &BackupSettingsViewModel::notice);
        device.storage->failWith(BackupStorageException::networkError());
        backup->deleteBackup("b.encjson");
        // Nothing announces this failure, so there is no signal or text to wait for; the 200 ms
        // give the attempt time to end.
        QTest::qWait(200);
        QCOMPARE(backup->files()->rowCount(), 1);
        QVERIFY(backup->status().isEmpty());
        QVERIFY(backup->filesError().isEmpty());
        QVERIFY(notices.isEmpty());
    }

    void restoreAndDeleteAskNothingWithoutAService() {
        CloudLedger device;
        auto backup = open(device);
        QVERIFY(backup);
        QSignalSpy restore(backup.get(), &BackupSettingsViewModel::restoreConfirmationNeeded);
        QSignalSpy remove(backup.get(), &BackupSettingsViewModel::deleteConfirmationNeeded);
        backup->requestRestore("a.encjson");
        backup->requestDelete("a.encjson");
        // The 300 ms spent waiting here cover the delete request too, so its spy can be checked
        // without a wait of its own.
        QVERIFY(!restore.wait(300));
        QVERIFY(remove.isEmpty());
        QVERIFY(backup->status().isEmpty());
    }

    void listShowsSizesAndFailures() {
        CloudLedger device;
        device.setSetting("backup_provider_type", "googleDrive");
        // 1536 bytes divided by 1024 give the 1.5 KB expected below.
        device.storage->put("Corvalune-Backup-20250314-093005.encjson", std::string(1536, 'x'));
        auto backup = open(device);
        QVERIFY(backup);
        QVERIFY(waitForRows(*backup, 1));
        QVERIFY(!backup->filesEmpty());
        QVERIFY2(rowText(*backup, 0, BackupFilesModel::DetailsRole).endsWith(" · 1.5 KB"),
                 qPrintable(rowText(*backup, 0, BackupFilesModel::DetailsRole)));

        device.storage->failWith(BackupStorageException::authenticationExpired());
        backup = open(device);
        QVERIFY(backup);
        QCOMPARE(backup->filesError(),
                 QString("✗ No se pudo listar backups: Tu sesión expiró. Inicia sesión de nuevo para continuar."));
        QCOMPARE(backup->files()->rowCount(), 0);
        // A list that couldn't be read isn't an empty one: the two are told apart, so a failure
        // doesn't pass for having no backups.
        QVERIFY(!backup->filesEmpty());
    }

    void busyFlagRefusesASecondLongOperation() {
        CloudLedger device;
        auto backup = openWithOneBackup(device, "clave");
        QVERIFY(backup);
        const QString name = rowText(*backup, 0, BackupFilesModel::FilenameRole);
        // Reads of files whose name begins like this are held until nullopt is passed, which keeps
        // the restore unfinished for as long as the test needs.
        device.storage->holdReads("Corvalune-Backup-");
        backup->restoreBackup(name, "clave");
        QVERIFY(backup->busy());
        QVERIFY(QTest::qWaitFor([&] { return device.storage->readsStarted() == 1; }, 5000));

        QSignalSpy asked(backup.get(), &BackupSettingsViewModel::backupPasswordNeeded);
        // None of these may start anything: no password asked for, no upload, no further read.
        // They must also leave the status line empty, or the last nextStatus() would return their
        // text instead of the restore's.
        backup->requestBackup();
        backup->createBackup("clave");
        backup->signIn();
        backup->restoreBackup(name, "clave");
        QTest::qWait(200);
        QVERIFY(asked.isEmpty());
        // The single upload is the backup made during setup, and the single read is the held
        // restore.
        QCOMPARE(device.storage->uploads(), 1);
        QCOMPARE(device.storage->readsStarted(), 1);

        // The refused calls must not have disturbed the running restore: once released, it still
        // completes and lowers busy.
        device.storage->holdReads(std::nullopt);
        QCOMPARE(nextStatus(*backup), QString("✓ Datos restaurados"));
        QVERIFY(!backup->busy());
    }
};

}  // namespace lumarest

QTEST_MAIN(lumarest::BackupSettingsViewModelTest)
#include "backup_settings_view_model_test.moc"
