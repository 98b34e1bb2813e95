#pragma once

#include <QString>

#include "presentation/shared/ledger_view_model.h"

namespace lumarest {

// The settings screen's "Apariencia" section: stores the chosen theme mode.
// The screen then has the application root read it again, so the theme
// changes at once.
class AppearanceViewModel : public lumarest::LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AppearanceViewModel(QObject* parent = nullptr) : LedgerViewModel(parent) {}

    // "dark", "light" or "system"; themeStored once it is written.
    Q_INVOKABLE void chooseTheme(const QString& mode);

signals:
    void themeStored();

protected:
    // The mode on screen is the application root's; nothing to load here.
    void start() override { finishLoading({}); }
};

}  // namespace lumarest
