/*
 * Asks the ledger worker to check for external changes each time the application becomes active.
 */
#include "presentation/shared/screen_context.h"

#include <QGuiApplication>

#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"

namespace lumarest {

ScreenContext::ScreenContext(AppContainer& container, QObject* parent) : QObject(parent), container_(container) {
    // Under a plain QCoreApplication the cast gives null and nothing is connected;
    // onApplicationStateChanged can still be called directly.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, &ScreenContext::onApplicationStateChanged);
}

void ScreenContext::onApplicationStateChanged(Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) container_.ledgerWorkerProvider().checkExternalChanges();
}

}  // namespace lumarest
