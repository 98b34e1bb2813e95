#pragma once

#include <QString>

#include "presentation/shared/ledger_view_model.h"

namespace lumarest {

// What the settings screen's sections share: a busy flag while a long step
// runs, and the status line of the last one ("✓ …" or "✗ …", empty when none).
class SettingsSectionViewModel : public lumarest::LedgerViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

public:
    bool busy() const { return busy_; }
    QString status() const { return status_; }

signals:
    void busyChanged();
    void statusChanged();
    // The whole ledger was replaced (a restore, a pull): the screen says so
    // with `text` and offers the way back.
    void ledgerReplaced(const QString& text);

protected:
    using LedgerViewModel::LedgerViewModel;
    void setBusy(bool busy);
    void setStatus(const QString& status);

private:
    bool busy_ = false;
    QString status_;
};

}  // namespace lumarest
