#include "presentation/app/app_controller.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#include <chrono>
#include <exception>

#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "application/startup/app_bootstrap.h"
#include "domain/repositories/repositories.h"

namespace lumarest {
namespace {

bool platformPaletteIsDark() {
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

QString describeCurrentException() {
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    } catch (...) {
        return QStringLiteral("error desconocido");
    }
}

}  // namespace

AppController::AppController(AppContainer& container, std::optional<ThemeMode> themeOverride, QObject* parent)
    : QObject(parent), container_(container), themeOverride_(themeOverride) {
    if (themeOverride_) themeMode_ = *themeOverride_;
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

AppController::~AppController() {
    for (auto& job : pendingJobs_) job.wait();
}

template <class Job>
void AppController::runOnLedger(Job job) {
    using namespace std::chrono_literals;
    std::erase_if(pendingJobs_, [](const std::future<void>& f) { return f.wait_for(0s) == std::future_status::ready; });
    pendingJobs_.push_back(container_.ledgerWorkerProvider().submitSequence(std::move(job)));
}

void AppController::start() {
    if (started_) return;
    started_ = true;
    loadThemeMode();
    runOnLedger([this] {
        BootState state = BootState::Running;
        QString errorText;
        try {
            container_.appBootstrapProvider().run();
        } catch (...) {
            state = BootState::Failed;
            errorText = QStringLiteral("Error al iniciar: ") + describeCurrentException();
        }
        QMetaObject::invokeMethod(this, [this, state, errorText] { finishBoot(state, errorText); },
                                  Qt::QueuedConnection);
    });
}

void AppController::loadThemeMode() {
    if (themeOverride_) return;
    if (!themeModeLoading_) {
        themeModeLoading_ = true;
        emit themeModeChanged();
    }
    runOnLedger([this] {
        // Unreadable settings leave the theme dark, as while loading.
        ThemeMode mode = ThemeMode::dark;
        try {
            auto& worker = container_.ledgerWorkerProvider();
            mode = themeModeFromSetting(worker.run([this] { return container_.configRepositoryProvider().get(kThemeModeKey); }));
        } catch (...) {
        }
        QMetaObject::invokeMethod(this, [this, mode] { applyThemeMode(mode); }, Qt::QueuedConnection);
    });
}

void AppController::finishBoot(BootState state, const QString& errorText) {
    bootState_ = state;
    bootErrorText_ = errorText;
    emit bootStateChanged();
}

void AppController::applyThemeMode(ThemeMode mode) {
    const bool wasDark = darkTheme();
    themeMode_ = mode;
    themeModeLoading_ = false;
    emit themeModeChanged();
    if (darkTheme() != wasDark) emit darkThemeChanged();
}

AppController::Theme AppController::themeMode() const {
    switch (themeMode_) {
        case ThemeMode::light: return Theme::Light;
        case ThemeMode::system: return Theme::System;
        case ThemeMode::dark: break;
    }
    return Theme::Dark;
}

bool AppController::darkTheme() const {
    switch (themeMode_) {
        case ThemeMode::light: return false;
        case ThemeMode::system: return platformPaletteIsDark();
        case ThemeMode::dark: break;
    }
    return true;
}

bool AppController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange &&
        themeMode_ == ThemeMode::system) {
        emit darkThemeChanged();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lumarest
