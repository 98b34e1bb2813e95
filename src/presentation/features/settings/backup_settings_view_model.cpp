/*
 * Turns the user's backup actions into jobs that run with the CloudBackup on the backup worker,
 * and applies each outcome, a result or an error text, back in this object. Setting changes go
 * through store() and long steps through runLong(), which holds the busy flag; both rest on
 * inBackground(). Jobs capture copies of what they need instead of reading members, since they run
 * on another thread. A new provider or a sign-in is followed by fresh reads of the connection and
 * the file list.
 */
#include "presentation/features/settings/backup_settings_view_model.h"

#include <stdexcept>

#include "application/backup/backup_service.h"
#include "application/backup/cloud_backup.h"
#include "application/providers/app_container.h"
#include "application/secrets/backup_password_store.h"
#include "presentation/features/settings/backup_texts.h"
#include "presentation/shared/cloud_jobs.h"

namespace lumarest {

namespace {
const QString kNoCloud = QStringLiteral("Ocurrió un error inesperado. Intenta de nuevo.");

// The service of the chosen provider; a provider changed meanwhile to none refuses.
std::shared_ptr<BackupService> requireService(CloudBackup& cloud) {
    // Looked up inside the job, so the provider in force when the step runs counts, not the one
    // seen when its dialog opened. Throwing here ends the job before anything is transferred.
    std::shared_ptr<BackupService> service = cloud.backupService();
    if (!service) throw std::runtime_error("Conecta un proveedor primero");
    return service;
}

// Read together in one job, so loading has a single outcome and the section never fills halfway.
struct LoadedBackupSettings {
    BackupSettings settings;
    std::optional<Instant> lastBackupAt;
};
}  // namespace

QStringList BackupSettingsViewModel::providerChoices() const {
    QStringList choices{QStringLiteral("Ninguno"), QStringLiteral("Google Drive")};
    // OneDrive has no storage: it stays listed only for whoever still has it chosen.
    if (provider_ == BackupProviderType::oneDrive) choices << QStringLiteral("OneDrive");
    return choices;
}

int BackupSettingsViewModel::providerIndex() const {
    if (!provider_) return 0;
    // Whatever is chosen besides Google Drive gets 2, the row that providerChoices() adds for
    // OneDrive.
    return *provider_ == BackupProviderType::googleDrive ? 1 : 2;
}

QString BackupSettingsViewModel::frequency() const {
    const std::string_view name = storedNameOf(frequency_);
    // A string_view need not end in a null character, so its length is passed too.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString BackupSettingsViewModel::lastBackupText() const {
    // The flag tells "not read yet" from "read, and there is none", which an empty lastBackupAt_
    // alone could not.
    if (!lastBackupLoaded_) return {};
    return lastBackupAt_ ? QStringLiteral("Último backup: ") + formatShortMoment(*lastBackupAt_)
                         : QStringLiteral("Nunca se ha creado un backup");
}

void BackupSettingsViewModel::start() {
    // No callback would ever arrive in this case, so loading has to be ended here.
    if (!context()->cloudBackup()) {
        finishLoading(kNoCloud);
        return;
    }
    inBackground([](CloudBackup& cloud) { return LoadedBackupSettings{cloud.backupSettings(), cloud.lastBackupAt()}; },
                 [this](auto outcome) {
                     if (const auto* error = std::get_if<QString>(&outcome)) {
                         finishLoading(*error);
                         return;
                     }
                     const LoadedBackupSettings& loaded = std::get<LoadedBackupSettings>(outcome);
                     // All members are set before the first signal, so a binding woken by one
                     // signal already reads the new value of the others.
                     provider_ = loaded.settings.provider;
                     frequency_ = loaded.settings.frequency;
                     rememberPassword_ = loaded.settings.rememberPassword;
                     lastBackupAt_ = loaded.lastBackupAt;
                     lastBackupLoaded_ = true;
                     emit providerChanged();
                     emit frequencyChanged();
                     emit rememberPasswordChanged();
                     emit lastBackupChanged();
                     finishLoading({});
                 });
    // Neither needs the settings read above to have arrived: their jobs ask the CloudBackup for
    // the provider and do not use provider_.
    refreshConnection();
    refreshFiles();
}

void BackupSettingsViewModel::chooseProvider(int index) {
    std::optional<BackupProviderType> chosen;
    // Accepts just what providerChoices() offers: with Google Drive chosen, index 2 is not in the
    // list and returns without a change. Index 0 leaves `chosen` empty, which stands for no
    // provider.
    if (index == 1) chosen = BackupProviderType::googleDrive;
    else if (index == 2 && provider_ == BackupProviderType::oneDrive) chosen = BackupProviderType::oneDrive;
    else if (index != 0) return;
    provider_ = chosen;
    emit providerChanged();
    setStatus({});
    store([chosen](CloudBackup& cloud) { cloud.setProvider(chosen); });
    // Queued after the write on the same thread, so they read the new provider.
    refreshConnection();
    refreshFiles();
}

void BackupSettingsViewModel::signIn() {
    if (busy()) return;
    // A short job first checks that the provider has a storage, so a missing one gets its own
    // message instead of a failed sign-in. The busy flag is set only afterwards, by runLong().
    inBackground([](CloudBackup& cloud) { return cloud.backupStorage() != nullptr; },
                 [this](auto outcome) {
                     if (const auto* error = std::get_if<QString>(&outcome)) {
                         setStatus(QStringLiteral("✗ ") + *error);
                         return;
                     }
                     if (!std::get<bool>(outcome)) {
                         setStatus(QStringLiteral("✗ Backup no configurado para este proveedor"));
                         return;
                     }
                     // signIn() invalidates what the new tokens change.
                     runLong([](CloudBackup& cloud) { cloud.signIn(); }, QStringLiteral("✓ Conectado"),
                         [this](std::monostate) {
                             refreshConnection();
                             refreshFiles();
                         });
                 });
}

void BackupSettingsViewModel::requestBackup() {
    if (busy()) return;
    // The service is checked before the dialog opens, so nobody types a password that no step
    // could use.
    whenServiceExists([this] { emit backupPasswordNeeded(!lastBackupAt_.has_value()); },
                      [this] { setStatus(QStringLiteral("✗ Conecta un proveedor primero")); });
}

void BackupSettingsViewModel::createBackup(const QString& password) {
    if (busy() || password.isEmpty()) return;
    // The captures are evaluated here on the UI thread, so showProgress() runs before runLong()
    // sets the busy flag. That order works because only setBusy(false) hides the progress.
    runLong(
        [password = password.toStdString(), remember = rememberPassword_,
         passwords = &container().backupPasswordStoreProvider(), clock = &container().clockProvider(),
         progress = showProgress(QStringLiteral("Creando backup…"))](CloudBackup& cloud) {
            // The order matters: if the creation throws, neither the moment is recorded nor the
            // password remembered. The recorded moment is also the job's result, so the screen
            // shows exactly what was stored.
            requireService(cloud)->createBackup(password, progress);
            const Instant made = clock->now();
            cloud.recordBackupMade(made);
            if (remember) passwords->set(password);
            return made;
        },
        QStringLiteral("✓ Backup creado"),
        [this](Instant made) {
            lastBackupAt_ = made;
            // Set here too, so the line appears even when the first load had failed.
            lastBackupLoaded_ = true;
            emit lastBackupChanged();
            refreshFiles();
        });
}

void BackupSettingsViewModel::chooseFrequency(const QString& storedName) {
    const BackupFrequency chosen = backupFrequencyNamed(storedName.toStdString());
    // Converting back to a name filters out texts that stand for no frequency; these leave the
    // setting unchanged.
    if (storedNameOf(chosen) != storedName.toStdString()) return;
    frequency_ = chosen;
    emit frequencyChanged();
    store([chosen](CloudBackup& cloud) { cloud.setFrequency(chosen); });
}

void BackupSettingsViewModel::chooseRememberPassword(bool remember) {
    rememberPassword_ = remember;
    emit rememberPasswordChanged();
    // Stores the choice alone; the password itself is saved by the next createBackup() that
    // succeeds while it is on.
    store([remember](CloudBackup& cloud) { cloud.setRememberPassword(remember); });
}

void BackupSettingsViewModel::requestRestore(const QString& filename) {
    if (busy()) return;
    // With no onMissing given, a missing service ends the request without a message; a failed
    // lookup still sets the status.
    whenServiceExists([this, filename] { emit restoreConfirmationNeeded(filename); });
}

void BackupSettingsViewModel::restoreBackup(const QString& filename, const QString& password) {
    if (busy() || password.isEmpty()) return;
    runLong([filename = filename.toStdString(), password = password.toStdString(),
             progress = showProgress(QStringLiteral("Restaurando…"))](CloudBackup& cloud) {
                requireService(cloud)->restoreBackup(filename, password, progress);
            },
            QStringLiteral("✓ Datos restaurados"),
            [this](std::monostate) { emit ledgerReplaced(QStringLiteral("Datos restaurados correctamente")); });
}

void BackupSettingsViewModel::requestDelete(const QString& filename) {
    if (busy()) return;
    whenServiceExists([this, filename] { emit deleteConfirmationNeeded(filename); });
}

void BackupSettingsViewModel::deleteBackup(const QString& filename) {
    inBackground([filename = filename.toStdString()](CloudBackup& cloud) { requireService(cloud)->deleteBackup(filename); },
                 [this](auto outcome) {
                     // A job that returns nothing yields std::monostate, so this test means
                     // success. The list is then read again rather than edited here.
                     if (std::holds_alternative<std::monostate>(outcome)) refreshFiles();
                 });
}

// Without a CloudBackup nothing is queued and `onDone` is not called, which is why start() handles
// that case itself.
template <class Job, class OnDone>
void BackupSettingsViewModel::inBackground(Job job, OnDone onDone) {
    if (CloudBackup* cloud = context()->cloudBackup())
        runCloudJob(context()->backupWorker(), *cloud, this, std::move(job), std::move(onDone));
}

void BackupSettingsViewModel::whenServiceExists(std::function<void()> onExists, std::function<void()> onMissing) {
    inBackground([](CloudBackup& cloud) { return cloud.backupService() != nullptr; },
                 [this, onExists = std::move(onExists), onMissing = std::move(onMissing)](auto outcome) {
                     if (const auto* error = std::get_if<QString>(&outcome)) setStatus(QStringLiteral("✗ ") + *error);
                     else if (std::get<bool>(outcome)) onExists();
                     else if (onMissing) onMissing();
                 });
}

template <class Job, class OnSuccess>
void BackupSettingsViewModel::runLong(Job job, QString success, OnSuccess onSuccess) {
    // Set before the job is queued, so the busy() checks in the public methods turn away a second
    // request at once.
    setBusy(true);
    setStatus({});
    inBackground(std::move(job), [this, success = std::move(success), onSuccess = std::move(onSuccess)](auto outcome) {
        // Also hides the progress, on success and failure alike.
        setBusy(false);
        if (const auto* error = std::get_if<QString>(&outcome)) {
            setStatus(QStringLiteral("✗ ") + *error);
            return;
        }
        // Index 0 holds the job's value, or std::monostate for a job without one, so one body
        // serves both kinds. The status comes last, so the success text stands whatever
        // `onSuccess` did.
        onSuccess(std::move(std::get<0>(outcome)));
        setStatus(success);
    });
}

template <class Job>
void BackupSettingsViewModel::store(Job job) {
    inBackground(std::move(job), [this](auto outcome) {
        if (const auto* error = std::get_if<QString>(&outcome)) emit notice(*error);
    });
}

void BackupSettingsViewModel::refreshConnection() {
    connection_ = ConnectionState::Checking;
    emit connectionChanged();
    inBackground(
        [](CloudBackup& cloud) {
            const std::shared_ptr<BackupStorageRepository> storage = cloud.backupStorage();
            // Without a storage the right side is not evaluated, and the answer is simply "not
            // connected".
            return storage && storage->isAuthenticated();
        },
        [this](auto outcome) {
            // Null when the outcome is an error, so a check that failed counts as NotConnected.
            const bool* authenticated = std::get_if<bool>(&outcome);
            connection_ = authenticated && *authenticated ? ConnectionState::Connected : ConnectionState::NotConnected;
            emit connectionChanged();
        });
}

void BackupSettingsViewModel::refreshFiles() {
    // While this is true filesEmpty() stays false, so the list is not called empty before the
    // answer; the former rows stay until then.
    filesLoading_ = true;
    filesError_.clear();
    emit filesChanged();
    inBackground(
        [](CloudBackup& cloud) {
            const std::shared_ptr<BackupService> service = cloud.backupService();
            // Having no service is not an error here: it gives an empty list and leaves
            // filesError_ blank.
            return service ? service->listBackups() : std::vector<BackupFileInfo>{};
        },
        [this](auto outcome) {
            filesLoading_ = false;
            if (auto* list = std::get_if<std::vector<BackupFileInfo>>(&outcome)) {
                files_.show(std::move(*list));
            } else {
                // Rows from an earlier listing are dropped, as they may belong to another
                // provider.
                files_.show({});
                filesError_ = QStringLiteral("✗ No se pudo listar backups: ") + std::get<QString>(outcome);
            }
            emit filesChanged();
        });
}

}  // namespace lumarest
