#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

#include "application/backup/cloud_backup.h"
#include "presentation/shared/background_worker.h"

namespace lumarest {

class ScreenContext;

// Automatic sync, while sync is enabled with a remembered password, on this
// object's own thread (the handlers return at once):
// - coming to the foreground syncs, at most once per `betweenActivationRuns`
//   (a desktop window comes back many times an hour);
// - going to the background, and quitting, push what the user changed here
//   since the last sync; with no such change they make no request at all.
//   Quitting waits for that run before the ledger closes, and ends its
//   requests at `quitLimit`.
// A notification while a run is under way (this one's or the settings
// screen's) starts nothing. A conflict is handed to the shell's dialog
// (conflictFound); data replaced by the cloud's are announced (ledgerReplaced)
// so that the shell offers "Deshacer"; every failure is silent: the next
// notification tries again.
class SyncLifecycleObserver : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the entry point")

public:
    struct Timing {
        std::chrono::milliseconds betweenActivationRuns = std::chrono::minutes(5);
        std::chrono::milliseconds quitLimit = std::chrono::seconds(20);
    };

    explicit SyncLifecycleObserver(ScreenContext& context, Timing timing = {}, QObject* parent = nullptr);

    // Follows the application's state changes, and its quitting, from now on.
    void start();
    // Active syncs; suspended and hidden push a change; inactive does nothing. Public for tests.
    void onApplicationStateChanged(Qt::ApplicationState state);
    // The last push, waited for by this object's end. Public for tests.
    void onQuitting();

    // The conflict dialog's answer: "keepLocal" or "keepRemote", applied with the run's password.
    Q_INVOKABLE void resolveConflict(const QString& resolution);
    // Nothing is written; the next run finds the same conflict.
    Q_INVOKABLE void cancelConflict();

signals:
    void conflictFound();
    // This device's data were replaced by the cloud's; `text` says so.
    void ledgerReplaced(const QString& text);

private:
    enum class Run { full, ifChangedHere };
    void runSync(Run run);
    void post(Run run, CloudBackup::WhenBusy whenBusy);

    ScreenContext& context_;
    const Timing timing_;
    std::atomic<bool> running_ = false;
    // When the last run on coming to the foreground started (UI thread).
    std::optional<std::chrono::steady_clock::time_point> lastActivationRun_;
    // The password of the run whose conflict the user is deciding (UI thread).
    std::string conflictPassword_;
    // Last: its jobs finish before the rest goes.
    BackgroundWorker worker_;
};

}  // namespace lumarest
