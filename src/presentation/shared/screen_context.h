#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "application/ai/assistant_services.h"
#include "presentation/shared/background_worker.h"
#include "presentation/shared/origin_filter.h"
#include "presentation/shared/screen_session.h"

namespace lumarest {

class AppContainer;
class CloudBackup;

// What the screens' view models are made from: the container of shared
// objects, and the screen state shared for the whole run (the transactions'
// origin filter), the assistant and the thread its network work runs on. It
// also re-reads the live lists when the application becomes
// active again, so that what another process (lumarest-cli) wrote meanwhile shows.
// Made once by the entry point and handed down to the screens as a property;
// a view model takes it as its `context`.
class ScreenContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the entry point from the container of shared objects")
    Q_PROPERTY(OriginFilter* originFilter READ originFilter CONSTANT)

public:
    explicit ScreenContext(AppContainer& container, QObject* parent = nullptr);

    AppContainer& container() const { return container_; }
    OriginFilter* originFilter() { return &originFilter_; }
    // The wallet's owner filter and the debts filter, kept for the whole run.
    ScreenSession& session() { return session_; }

    // The assistant the chat and settings screens use; none until the entry point sets it.
    std::shared_ptr<AssistantServices> assistant() const { return assistant_; }
    void setAssistant(std::shared_ptr<AssistantServices> assistant) { assistant_ = std::move(assistant); }
    BackgroundWorker& backgroundWorker() { return backgroundWorker_; }

    // Backup and sync; none until the entry point sets it. Owned by the container.
    CloudBackup* cloudBackup() const { return cloudBackup_; }
    void setCloudBackup(CloudBackup* cloudBackup) { cloudBackup_ = cloudBackup; }
    // The threads of the settings screen's "Backup" and "Sincronización"
    // sections: one each, so that a sync never waits behind an upload, a
    // sign-in in the browser or a chat answer.
    BackgroundWorker& backupWorker() { return backupWorker_; }
    BackgroundWorker& syncWorker() { return syncWorker_; }
    // The import screen's thread: the statement service's calls block (file
    // reading, then ledger jobs), and must not queue behind a chat answer.
    BackgroundWorker& importWorker() { return importWorker_; }
    // Whoever recorded a sync says so; the last-sync line then reads it again.
    void invalidateLastSyncedAt() { emit lastSyncedAtInvalidated(); }

    // Called by the application's state changes; public for tests.
    void onApplicationStateChanged(Qt::ApplicationState state);

signals:
    void lastSyncedAtInvalidated();

private:
    AppContainer& container_;
    OriginFilter originFilter_;
    ScreenSession session_;
    std::shared_ptr<AssistantServices> assistant_;
    CloudBackup* cloudBackup_ = nullptr;
    // Last: their jobs finish before the assistant goes.
    BackgroundWorker backgroundWorker_;
    BackgroundWorker backupWorker_;
    BackgroundWorker syncWorker_;
    BackgroundWorker importWorker_;
};

}  // namespace lumarest
