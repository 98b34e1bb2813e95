/*
 * Runs the manual sync and its settings as jobs on the sync worker. syncNow() looks for a service
 * and a remembered password, asks for one through passwordNeeded if there is none, and run() then
 * does the sync. A conflict keeps the section busy, with the password held in conflictPassword_,
 * until resolveConflict() or cancelConflict() ends it through finish(). After a sync the last
 * moment is not set directly: the screen context is told it is outdated, and refreshLastSync()
 * listens to the context's signal.
 */
#include "presentation/features/settings/sync_settings_view_model.h"

#include "application/backup/cloud_backup.h"
#include "application/providers/app_container.h"
#include "application/secrets/backup_password_store.h"
#include "presentation/features/settings/backup_texts.h"
#include "presentation/shared/cloud_jobs.h"
#include "presentation/shared/ledger_replaced_texts.h"
#include "presentation/shared/sync_conflict_choice.h"

namespace lumarest {

namespace {
const QString kSyncing = QStringLiteral("Sincronizando…");

struct LoadedSyncSettings {
    bool enabled = false;
    std::optional<Instant> lastSyncedAt;
};

// What "Sincronizar ahora" found before starting: a service, and the remembered password.
struct SyncReadiness {
    // When false, the password was not looked up; when true, an empty password means that none is
    // remembered.
    bool hasService = false;
    std::string rememberedPassword;
};

QString statusFor(SyncOutcome outcome) {
    // Has no default, so compilers can warn when an outcome is added without a text; the conflict
    // text after the switch also gives every path a return value.
    switch (outcome) {
    case SyncOutcome::pushed: return QStringLiteral("✓ Datos subidos a la nube");
    case SyncOutcome::pulled: return QStringLiteral("✓ Datos actualizados desde la nube");
    case SyncOutcome::noop: return QStringLiteral("✓ Ya estabas sincronizado");
    case SyncOutcome::conflict: break;
    }
    return QStringLiteral("✓ Conflicto resuelto");
}
}  // namespace

void SyncSettingsViewModel::setProviderChosen(bool chosen) {
    if (providerChosen_ == chosen) return;
    providerChosen_ = chosen;
    emit providerChosenChanged();
}

QString SyncSettingsViewModel::lastSyncText() const {
    // Empty before the first read and after a failed one, since only a read that succeeded can say
    // there was never a sync.
    if (!lastSyncLoaded_) return {};
    return lastSyncedAt_ ? QStringLiteral("Última sincronización: ") + formatShortMoment(*lastSyncedAt_)
                         : QStringLiteral("Nunca se ha sincronizado");
}

void SyncSettingsViewModel::start() {
    if (!context()->cloudBackup()) {
        finishLoading(QStringLiteral("Ocurrió un error inesperado. Intenta de nuevo."));
        return;
    }
    // Connected before the first read is queued, so an invalidation that arrives during loading is
    // not missed.
    connect(context(), &ScreenContext::lastSyncedAtInvalidated, this, &SyncSettingsViewModel::refreshLastSync);
    inBackground([](CloudBackup& cloud) { return LoadedSyncSettings{cloud.syncEnabled(), cloud.lastSyncedAt()}; },
                 [this](auto outcome) {
                     if (const auto* error = std::get_if<QString>(&outcome)) {
                         finishLoading(*error);
                         return;
                     }
                     const LoadedSyncSettings& loaded = std::get<LoadedSyncSettings>(outcome);
                     syncEnabled_ = loaded.enabled;
                     lastSyncedAt_ = loaded.lastSyncedAt;
                     lastSyncLoaded_ = true;
                     emit syncEnabledChanged();
                     emit lastSyncChanged();
                     finishLoading({});
                 });
}

void SyncSettingsViewModel::chooseSyncEnabled(bool enabled) {
    // Without a provider the switch has no effect, neither on screen nor in the stored setting.
    if (!providerChosen_) return;
    syncEnabled_ = enabled;
    emit syncEnabledChanged();
    inBackground([enabled](CloudBackup& cloud) { cloud.setSyncEnabled(enabled); },
                 [this](auto outcome) {
                     if (const auto* error = std::get_if<QString>(&outcome)) emit notice(*error);
                 });
}

void SyncSettingsViewModel::syncNow() {
    if (busy()) return;
    inBackground(
        [passwords = &container().backupPasswordStoreProvider()](CloudBackup& cloud) {
            // Returns before the password store is asked, so it is read only when a sync could
            // follow.
            if (!cloud.syncService()) return SyncReadiness{};
            return SyncReadiness{true, passwords->get().value_or("")};
        },
        [this](auto outcome) {
            if (const auto* error = std::get_if<QString>(&outcome)) {
                setStatus(QStringLiteral("✗ ") + *error);
                return;
            }
            const SyncReadiness& readiness = std::get<SyncReadiness>(outcome);
            // A missing service is reported first, so the password is not requested for a sync
            // that cannot start.
            if (!readiness.hasService) setStatus(QStringLiteral("✗ Conecta un proveedor de nube primero"));
            else if (readiness.rememberedPassword.empty()) emit passwordNeeded();
            else run(readiness.rememberedPassword);
        });
}

void SyncSettingsViewModel::syncWith(const QString& password) {
    // An empty password counts as a cancelled dialog and leaves the status as it is.
    if (password.isEmpty()) return;
    run(password.toStdString());
}

void SyncSettingsViewModel::run(const std::string& password) {
    // Checked again because time has passed since syncNow(): its lookup ran in the background and
    // the user may have been typing a password. Another sync may have started meanwhile.
    if (busy()) return;
    setBusy(true);
    setStatus({});
    // A manual sync waits for an automatic one still running rather than being dropped.
    inBackground([password, progress = showProgress(kSyncing)](CloudBackup& cloud) {
                     return cloud.runSync(password, CloudBackup::WhenBusy::wait, progress);
                 },
                 [this, password](auto outcome) {
                     if (const auto* error = std::get_if<QString>(&outcome)) {
                         finish(QStringLiteral("✗ ") + *error);
                         return;
                     }
                     context()->invalidateLastSyncedAt();
                     // runSync() may return no outcome at all; that is treated as noop and shown
                     // as already in sync.
                     const SyncOutcome result = std::get<0>(outcome).value_or(SyncOutcome::noop);
                     if (result == SyncOutcome::pulled) emit ledgerReplaced(pulledFromTheCloudText());
                     if (result != SyncOutcome::conflict) {
                         finish(statusFor(result));
                         return;
                     }
                     // Returning without finish() leaves the busy flag on, which blocks another
                     // sync while the user decides. The password is never empty here, as both
                     // callers of run() refuse an empty one, so busy plus a non-empty
                     // conflictPassword_ marks an open conflict.
                     conflictPassword_ = password;
                     hideProgress();  // nothing moves while the user decides
                     emit conflictFound();
                 });
}

void SyncSettingsViewModel::resolveConflict(const QString& resolution) {
    const std::optional<SyncConflictResolution> chosen = conflictResolutionNamed(resolution);
    // An unknown resolution name changes nothing and leaves the conflict open for another answer.
    if (!chosen || !busy() || conflictPassword_.empty()) return;
    // The job gets its own copy of the password, because finish() clears the member.
    // showProgress() starts a new run at 0 %, as the first one was hidden when the conflict
    // appeared.
    inBackground([chosen = *chosen, password = conflictPassword_, progress = showProgress(kSyncing)](
                     CloudBackup& cloud) { cloud.resolveConflict(chosen, password, progress); },
                 [this, chosen = *chosen](auto outcome) {
                     if (const auto* error = std::get_if<QString>(&outcome)) {
                         finish(QStringLiteral("✗ ") + *error);
                         return;
                     }
                     context()->invalidateLastSyncedAt();
                     // Announced for keepRemote alone, the choice that replaces the local ledger
                     // with the cloud's.
                     if (chosen == SyncConflictResolution::keepRemote) emit ledgerReplaced(replacedByTheCloudText());
                     finish(statusFor(SyncOutcome::conflict));
                 });
}

void SyncSettingsViewModel::cancelConflict() {
    if (!busy() || conflictPassword_.empty()) return;
    // The next sync finds the same conflict and asks again.
    finish(statusFor(SyncOutcome::conflict));
}

// Queues nothing and skips `onDone` when there is no CloudBackup; start() has already reported
// that as a loading error.
template <class Job, class OnDone>
void SyncSettingsViewModel::inBackground(Job job, OnDone onDone) {
    if (CloudBackup* cloud = context()->cloudBackup())
        runCloudJob(context()->syncWorker(), *cloud, this, std::move(job), std::move(onDone));
}

void SyncSettingsViewModel::refreshLastSync() {
    inBackground([](CloudBackup& cloud) { return cloud.lastSyncedAt(); },
                 [this](auto outcome) {
                     // A failed read shows nothing, as before the first load.
                     const auto* moment = std::get_if<0>(&outcome);
                     // The pointer tells whether the read worked, the optional behind it whether
                     // there was ever a sync, so both members are needed.
                     lastSyncLoaded_ = moment != nullptr;
                     lastSyncedAt_ = moment ? *moment : std::nullopt;
                     emit lastSyncChanged();
                 });
}

void SyncSettingsViewModel::finish(const QString& status) {
    // Clearing the password closes the conflict, so a later resolveConflict() or cancelConflict()
    // returns at once.
    conflictPassword_.clear();
    setBusy(false);
    setStatus(status);
}

}  // namespace lumarest
