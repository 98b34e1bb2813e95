#include "presentation/app/window_screenshot.h"

#include <QCoreApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTextStream>

#include "presentation/app/app_controller.h"

namespace lumarest {
namespace {

// Long enough for the 200 ms theme change, page transitions and font loading.
constexpr int kSettleMilliseconds = 1200;

}  // namespace

WindowScreenshot::WindowScreenshot(QQuickWindow& window, const AppController& controller, QString file,
                                   QObject* parent)
    : QObject(parent), window_(window), controller_(controller), file_(std::move(file)) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, &WindowScreenshot::capture);
    connect(&controller_, &AppController::bootStateChanged, this, &WindowScreenshot::scheduleWhenSettled);
    connect(&controller_, &AppController::themeModeChanged, this, &WindowScreenshot::scheduleWhenSettled);
    scheduleWhenSettled();
}

void WindowScreenshot::scheduleWhenSettled() {
    const bool booted = controller_.bootState() != AppController::BootState::Starting;
    if (booted && !controller_.themeModeLoading()) settle_.start();
}

void WindowScreenshot::capture() {
    const bool saved = window_.grabWindow().save(file_);
    if (!saved) QTextStream(stderr) << "No se pudo guardar la captura en " << file_ << "\n";
    QCoreApplication::exit(saved ? 0 : 1);
}

}  // namespace lumarest
