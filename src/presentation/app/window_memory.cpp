/*
 * Keeps a window's geometry and maximised flag in an INI file and tracks them while the window
 * lives. follow() records the present placement, change signals update it, and aboutToQuit writes
 * it. The geometry is taken only while the window is in its normal state, so a maximised window
 * still remembers the size to return to.
 */
#include "presentation/app/window_memory.h"

#include <QCoreApplication>
#include <QSettings>
#include <QWindow>

#include "platform/private_files.h"

namespace lumarest {
namespace {

const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kMaximizedKey = QStringLiteral("window/maximized");

}  // namespace

WindowMemory::WindowMemory(QString iniFile, QObject* parent) : QObject(parent), file_(std::move(iniFile)) {}

std::optional<WindowPlacement> WindowMemory::load() const {
    const QSettings settings(file_, QSettings::IniFormat);
    const QRect geometry = settings.value(kGeometryKey).toRect();
    // A missing file or key converts to a null rectangle, which is not valid.
    if (!geometry.isValid()) return std::nullopt;
    return WindowPlacement{geometry, settings.value(kMaximizedKey).toBool()};
}

void WindowMemory::save(const WindowPlacement& placement) const {
    // Made for the user alone, like the ledger beside it; QSettings then keeps the mode.
    createPrivateFileIfMissing(file_.toStdString());
    QSettings settings(file_, QSettings::IniFormat);
    settings.setValue(kGeometryKey, placement.geometry);
    settings.setValue(kMaximizedKey, placement.maximized);
}

void WindowMemory::follow(QWindow& window) {
    window_ = &window;
    // Recorded at once, since a window that is never moved or resized may send no signal before
    // quitting.
    record();
    connect(&window, &QWindow::xChanged, this, &WindowMemory::record);
    connect(&window, &QWindow::yChanged, this, &WindowMemory::record);
    connect(&window, &QWindow::widthChanged, this, &WindowMemory::record);
    connect(&window, &QWindow::heightChanged, this, &WindowMemory::record);
    connect(&window, &QWindow::visibilityChanged, this, &WindowMemory::record);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &WindowMemory::saveFollowedWindow);
}

void WindowMemory::saveFollowedWindow() const {
    // A window never seen in its normal state has no geometry to save, so the earlier file stands.
    if (windowedGeometry_.isValid()) save({windowedGeometry_, maximized_});
}

void WindowMemory::record() {
    if (!window_) return;
    switch (window_->visibility()) {
    case QWindow::Windowed:
        windowedGeometry_ = window_->geometry();
        maximized_ = false;
        break;
    case QWindow::Maximized:
        // The geometry is left alone: a 1000x700 window maximised to 1920x1080 is saved as
        // 1000x700 with the flag set.
        maximized_ = true;
        break;
    default:  // hidden, minimised or full screen: what was recorded stands
        break;
    }
}

}  // namespace lumarest
