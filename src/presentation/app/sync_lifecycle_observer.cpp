/*
 * Turns application state changes and quitting into sync jobs on one worker. State changes pass
 * through runSync, where running_ admits one job at a time; quitting goes round that gate and
 * posts a job that waits its turn. A job reads the password and calls the cloud on the worker,
 * then hands its outcome to the observer through deliverTo, where signals are emitted. A conflict
 * leaves its password in conflictPassword_ until the user answers or cancels.
 */
#include "presentation/app/sync_lifecycle_observer.h"

#include <QGuiApplication>
#include <QPointer>

#include "application/backup/cloud_backup.h"
#include "application/providers/app_container.h"
#include "application/secrets/backup_password_store.h"
#include "presentation/shared/ledger_replaced_texts.h"
#include "presentation/shared/screen_context.h"
#include "presentation/shared/sync_conflict_choice.h"
#include "presentation/shared/to_ui_thread.h"

namespace lumarest {

SyncLifecycleObserver::SyncLifecycleObserver(ScreenContext& context, Timing timing, QObject* parent)
    : QObject(parent), context_(context), timing_(timing) {}

void SyncLifecycleObserver::start() {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Unique connections keep a second start() from doubling every notification.
        connect(app, &QGuiApplication::applicationStateChanged, this, &SyncLifecycleObserver::onApplicationStateChanged,
                Qt::UniqueConnection);
        connect(app, &QCoreApplication::aboutToQuit, this, &SyncLifecycleObserver::onQuitting, Qt::UniqueConnection);
    }
}

void SyncLifecycleObserver::onApplicationStateChanged(Qt::ApplicationState state) {
    switch (state) {
    case Qt::ApplicationActive: {
        const auto now = std::chrono::steady_clock::now();
        // Measured on a monotonic clock from the last activation let through; a refused one does
        // not move the mark. With five minutes, activations at minutes 0, 3 and 6 pass at 0 and 6.
        if (lastActivationRun_ && now - *lastActivationRun_ < timing_.betweenActivationRuns) return;
        lastActivationRun_ = now;
        runSync(Run::full);
        break;
    }
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended: runSync(Run::ifChangedHere); break;
    case Qt::ApplicationInactive: break;
    }
}

void SyncLifecycleObserver::onQuitting() {
    CloudBackup* cloud = context_.cloudBackup();
    if (!cloud) return;
    // Whatever runs then (this run, one still going, the settings screen's) is cut at the limit.
    cloud->finishBy(std::chrono::steady_clock::now() + timing_.quitLimit);
    // Behind any run still going, never dropped.
    running_ = true;
    post(Run::ifChangedHere, CloudBackup::WhenBusy::wait);
}

void SyncLifecycleObserver::runSync(Run run) {
    // One run of ours at a time: notifications while it is queued or going are dropped.
    if (!context_.cloudBackup() || running_.exchange(true)) return;
    // drop: a sync already running (the settings screen's) makes this one return nothing.
    post(run, CloudBackup::WhenBusy::drop);
}

void SyncLifecycleObserver::post(Run run, CloudBackup::WhenBusy whenBusy) {
    CloudBackup* cloud = context_.cloudBackup();
    BackupPasswordStore* passwords = &context_.container().backupPasswordStoreProvider();
    // The job may use `this` for running_, because worker_ finishes its jobs before the other
    // members go. The delivery can come later than that, so it goes through this guarded pointer
    // instead.
    const QPointer<SyncLifecycleObserver> self(this);
    worker_.post([this, cloud, passwords, self, run, whenBusy] {
        std::optional<SyncOutcome> outcome;
        std::string password;
        try {
            if (cloud->syncEnabled()) {
                password = passwords->get().value_or("");
                // Without a remembered password or a sync service the outcome stays empty, and
                // nothing is delivered.
                if (!password.empty() && cloud->syncService())
                    outcome = run == Run::full ? cloud->runSync(password, whenBusy)
                                               : cloud->runSyncIfChangedHere(password, whenBusy);
            }
        } catch (...) {
            // Silent by design: the next notification tries again.
        }
        // Reached after a failure too, since the catch above swallows it; were the flag left set,
        // runSync would drop every later notification.
        running_ = false;
        if (!outcome) return;
        deliverTo(self, [outcome, password](SyncLifecycleObserver& observer) {
            observer.context_.invalidateLastSyncedAt();
            if (*outcome == SyncOutcome::pulled) emit observer.ledgerReplaced(pulledFromTheCloudText());
            if (*outcome != SyncOutcome::conflict) return;
            // Stored before the signal, because a handler may call resolveConflict at once and
            // that returns early on an empty password.
            observer.conflictPassword_ = password;
            emit observer.conflictFound();
        });
    });
}

void SyncLifecycleObserver::resolveConflict(const QString& resolution) {
    const std::optional<SyncConflictResolution> chosen = conflictResolutionNamed(resolution);
    CloudBackup* cloud = context_.cloudBackup();
    // An unknown answer returns before the password is taken, so a valid one can still follow.
    if (!chosen || !cloud || conflictPassword_.empty()) return;
    const QPointer<SyncLifecycleObserver> self(this);
    // The exchange runs while the job is being built, not inside it: the member is empty at once,
    // and a second answer stops at the check above. A failed resolution does not put the password
    // back.
    worker_.post([cloud, self, chosen = *chosen, password = std::exchange(conflictPassword_, {})] {
        try {
            cloud->resolveConflict(chosen, password);
        } catch (...) {
            return;  // silent, as every failure of automatic sync
        }
        deliverTo(self, [chosen](SyncLifecycleObserver& observer) {
            observer.context_.invalidateLastSyncedAt();
            if (chosen == SyncConflictResolution::keepRemote) emit observer.ledgerReplaced(replacedByTheCloudText());
        });
    });
}

void SyncLifecycleObserver::cancelConflict() { conflictPassword_.clear(); }

}  // namespace lumarest
