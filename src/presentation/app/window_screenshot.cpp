/*
 * Takes one picture of a window and ends the event loop with the result as exit code. Changes of
 * boot state and theme both lead to the same check, which starts a single-shot timer once neither
 * is pending; its timeout grabs, saves and exits.
 */
#include "presentation/app/window_screenshot.h"

#include <QCoreApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTextStream>

#include "platform/private_files.h"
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
    // Boot and theme may both be ready already, in which case no signal would come.
    scheduleWhenSettled();
}

void WindowScreenshot::scheduleWhenSettled() {
    const bool booted = controller_.bootState() != AppController::BootState::Starting;
    // Starting a running timer restarts it, so changes at 0 and 500 ms give a single picture at
    // about 1700 ms.
    if (booted && !controller_.themeModeLoading()) settle_.start();
}

bool saveImageForTheUserAlone(const QImage& image, const QString& file) {
    // The picture shows the user's finances: created 0600 like the ledger; an existing file keeps its mode.
    createPrivateFileIfMissing(file.toStdString());
    return image.save(file);
}

void WindowScreenshot::capture() {
    const bool saved = saveImageForTheUserAlone(window_.grabWindow(), file_);
    // Saving a null image fails as well, so an empty grab also ends with code 1.
    if (!saved) QTextStream(stderr) << "No se pudo guardar la captura en " << file_ << "\n";
    QCoreApplication::exit(saved ? 0 : 1);
}

}  // namespace lumarest
