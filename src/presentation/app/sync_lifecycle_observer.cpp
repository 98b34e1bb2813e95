#include "presentation/app/sync_lifecycle_observer.h"

#include <QGuiApplication>
#include <QPointer>

#include <optional>

#include "application/backup/cloud_backup.h"
#include "application/providers/app_container.h"
#include "data/backup/backup_password_store.h"
#include "presentation/app/screen_context.h"
#include "presentation/shared/sync_conflict_choice.h"

namespace lumarest {

SyncLifecycleObserver::SyncLifecycleObserver(ScreenContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

void SyncLifecycleObserver::start() {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, &SyncLifecycleObserver::onApplicationStateChanged,
                Qt::UniqueConnection);
}

void SyncLifecycleObserver::onApplicationStateChanged(Qt::ApplicationState state) {
    switch (state) {
    case Qt::ApplicationActive:
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended: runSync(); break;
    case Qt::ApplicationInactive: break;
    }
}

void SyncLifecycleObserver::runSync() {
    CloudBackup* cloud = context_.cloudBackup();
    // One run of ours at a time: notifications while it is queued or going are dropped.
    if (!cloud || running_.exchange(true)) return;
    BackupPasswordStore* passwords = &context_.container().backupPasswordStoreProvider();
    const QPointer<SyncLifecycleObserver> self(this);
    worker_.post([this, cloud, passwords, self] {
        std::optional<SyncOutcome> outcome;
        std::string password;
        try {
            if (cloud->syncEnabled()) {
                password = passwords->get().value_or("");
                // drop: a sync already running (the settings screen's) makes this one return nothing.
                if (!password.empty() && cloud->syncService())
                    outcome = cloud->runSync(password, CloudBackup::WhenBusy::drop);
            }
        } catch (...) {
            // Silent by design: the next notification tries again.
        }
        running_ = false;
        if (!outcome) return;
        deliverTo(self, [outcome, password](SyncLifecycleObserver& observer) {
            observer.context_.invalidateLastSyncedAt();
            if (*outcome != SyncOutcome::conflict) return;
            observer.conflictPassword_ = password;
            emit observer.conflictFound();
        });
    });
}

void SyncLifecycleObserver::resolveConflict(const QString& resolution) {
    const std::optional<SyncConflictResolution> chosen = conflictResolutionNamed(resolution);
    CloudBackup* cloud = context_.cloudBackup();
    if (!chosen || !cloud || conflictPassword_.empty()) return;
    const QPointer<SyncLifecycleObserver> self(this);
    worker_.post([cloud, self, chosen = *chosen, password = std::exchange(conflictPassword_, {})] {
        try {
            cloud->resolveConflict(chosen, password);
        } catch (...) {
            return;  // silent, as every failure of automatic sync
        }
        deliverTo(self, [](SyncLifecycleObserver& observer) { observer.context_.invalidateLastSyncedAt(); });
    });
}

void SyncLifecycleObserver::cancelConflict() { conflictPassword_.clear(); }

}  // namespace lumarest
