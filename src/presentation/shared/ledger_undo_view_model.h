#pragma once

#include <QString>

#include "presentation/shared/ledger_view_model.h"

namespace lumarest {

// "Deshacer" on the notice that follows a pull or a restore: puts back the
// ledger it replaced (LedgerReplacement), on the sync section's thread, so
// that it never runs in the middle of a sync.
class LedgerUndoViewModel : public lumarest::LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit LedgerUndoViewModel(QObject* parent = nullptr) : LedgerViewModel(parent) {}

    Q_INVOKABLE void undo();

signals:
    // The previous data are back; what they replaced can be put back the same way.
    void undone(const QString& text);

protected:
    void start() override { finishLoading({}); }
};

}  // namespace lumarest
