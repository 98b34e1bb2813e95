/*
 * Sends synthetic left clicks to named items of a window, one per timer tick. When the boot state
 * leaves Starting, a single-shot timer is armed; each tick takes one name off the pending list,
 * searches the visible item tree, clicks the centre of the match and rearms the timer. The tick
 * that finds the list empty emits finished().
 */
#include "presentation/app/scripted_presses.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>

#include "presentation/app/app_controller.h"

namespace lumarest {
namespace {

// Long enough for a page, sheet or dialog opened by the previous click to settle.
constexpr int kStepMilliseconds = 700;

void clickAt(QQuickWindow& window, QPointF point) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, point, window.mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }
}

}  // namespace

ScriptedPresses::ScriptedPresses(QQuickWindow& window, const AppController& controller, QStringList objectNames,
                                 QObject* parent)
    : QObject(parent), window_(window), controller_(controller), pending_(std::move(objectNames)) {
    step_.setSingleShot(true);
    step_.setInterval(kStepMilliseconds);
    connect(&step_, &QTimer::timeout, this, &ScriptedPresses::pressNext);
    connect(&controller_, &AppController::bootStateChanged, this, [this] {
        // Only a change signal arms the timer, so this object must exist before boot leaves
        // Starting.
        if (controller_.bootState() != AppController::BootState::Starting) step_.start();
    });
}

void ScriptedPresses::pressNext() {
    if (pending_.isEmpty()) {
        emit finished();
        return;
    }
    const QString name = pending_.takeFirst();
    if (QQuickItem* item = findVisible(window_.contentItem(), name))
        clickAt(window_, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
    else
        QTextStream(stderr) << "--press: no hay un elemento visible llamado " << name << "\n";
    // Rearmed after the last name too, so its click also gets time to settle: two names are tried
    // at about 700 and 1400 ms, and finished() follows at 2100.
    step_.start();
}

QQuickItem* ScriptedPresses::findVisible(QQuickItem* root, const QString& objectName) const {
    // Children of a hidden item are not shown either, so the whole branch is skipped.
    if (!root->isVisible()) return nullptr;
    if (root->objectName() == objectName) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findVisible(child, objectName)) return found;
    return nullptr;
}

}  // namespace lumarest
