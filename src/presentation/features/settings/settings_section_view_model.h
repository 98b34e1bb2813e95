#pragma once

#include <QString>

#include "application/backup/transfer_progress.h"
#include "presentation/shared/ledger_view_model.h"

namespace lumarest {

// What the settings screen's sections share: a busy flag while a long step
// runs, the status line of the last one ("✓ …" or "✗ …", empty when none),
// and the progress of a step that moves the whole ledger.
class SettingsSectionViewModel : public lumarest::LedgerViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    // While a backup, restore or sync moves data: how far it went (0..1) and
    // its line ("Restaurando… 45 %"); progressVisible is false otherwise.
    Q_PROPERTY(bool progressVisible READ progressVisible NOTIFY progressChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)

public:
    bool busy() const { return busy_; }
    QString status() const { return status_; }
    bool progressVisible() const { return progressShown_; }
    double progress() const { return percent_ / 100.0; }
    QString progressText() const;

signals:
    void busyChanged();
    void statusChanged();
    void progressChanged();
    // The whole ledger was replaced (a restore, a pull): the screen says so
    // with `text` and offers the way back.
    void ledgerReplaced(const QString& text);

protected:
    using LedgerViewModel::LedgerViewModel;
    // Clearing it also hides the progress.
    void setBusy(bool busy);
    void setStatus(const QString& status);
    // Shows the progress at 0 % under `label` ("Restaurando…") and returns what
    // the core calls, from any thread: each new whole percent changes the
    // progress once (at most 101 changes), until hideProgress() or the next
    // showProgress(), after which late reports are dropped.
    TransferProgress showProgress(const QString& label);
    void hideProgress();

private:
    void showPercent(int run, int percent);

    bool busy_ = false;
    QString status_;
    int progressRun_ = 0;  // which showProgress() the updates belong to
    bool progressShown_ = false;
    int percent_ = 0;
    QString progressLabel_;
};

}  // namespace lumarest
