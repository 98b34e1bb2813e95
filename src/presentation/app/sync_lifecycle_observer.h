#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <string>

#include "presentation/shared/background_worker.h"

namespace lumarest {

class ScreenContext;

// Automatic sync: when the application comes to the foreground or goes to
// the background, and sync is enabled with a remembered password, the ledger
// is synced on this object's own thread; the handler returns at once. A
// notification while a run is under way (this one's or the settings
// screen's) starts nothing. A conflict is handed to the shell's dialog
// (conflictFound); every failure is silent: the next notification tries again.
class SyncLifecycleObserver : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the entry point")

public:
    explicit SyncLifecycleObserver(ScreenContext& context, QObject* parent = nullptr);

    // Follows the application's state changes from now on.
    void start();
    // Active starts a run; suspended and hidden too; inactive does nothing. Public for tests.
    void onApplicationStateChanged(Qt::ApplicationState state);

    // The conflict dialog's answer: "keepLocal" or "keepRemote", applied with the run's password.
    Q_INVOKABLE void resolveConflict(const QString& resolution);
    // Nothing is written; the next run finds the same conflict.
    Q_INVOKABLE void cancelConflict();

signals:
    void conflictFound();

private:
    void runSync();

    ScreenContext& context_;
    std::atomic<bool> running_ = false;
    // The password of the run whose conflict the user is deciding (UI thread).
    std::string conflictPassword_;
    // Last: its jobs finish before the rest goes.
    BackgroundWorker worker_;
};

}  // namespace lumarest
