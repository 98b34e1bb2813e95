/*
 * Runs the start-up job and the theme read through ledgerCalls_, and turns each outcome into
 * members and signals that QML follows. start asks for the theme and then the bootstrap; their
 * callbacks end in applyThemeMode and finishBoot, which store the result before they emit. An
 * event filter on the application object reports palette changes while the mode is system.
 */
#include "presentation/app/app_controller.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#include "application/providers/app_container.h"
#include "application/startup/app_bootstrap.h"
#include "domain/repositories/repositories.h"

namespace lumarest {
namespace {

bool platformPaletteIsDark() {
    // Lightness runs from 0 to 255, so a window background in the lower half counts as dark.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

}  // namespace

AppController::AppController(AppContainer& container, std::optional<ThemeMode> themeOverride, QObject* parent)
    : QObject(parent),
      container_(container),
      themeOverride_(themeOverride),
      ledgerCalls_(container.ledgerWorkerProvider(), this) {
    if (themeOverride_) themeMode_ = *themeOverride_;
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

void AppController::start() {
    // Set before any call is queued, so a second start cannot run the bootstrap again, even after
    // a failure.
    if (started_) return;
    started_ = true;
    loadThemeMode();
    ledgerCalls_.callSequence([this] { return container_.appBootstrapProvider().run(); },
                              [this](CallOutcome<std::vector<StageReport>> outcome) {
                                  // The outcome holds either an error text or the stage reports,
                                  // so std::get below is reached only with reports.
                                  if (const auto* error = std::get_if<QString>(&outcome))
                                      return finishBoot(BootState::Failed, QStringLiteral("Error al iniciar: ") + *error);
                                  QStringList skipped;
                                  for (const auto& report : std::get<std::vector<StageReport>>(outcome))
                                      for (const auto& line : report.skipped) skipped.append(QString::fromStdString(line));
                                  finishBoot(BootState::Running, {}, skipped);
                              });
}

void AppController::loadThemeMode() {
    // An override holds for the whole run: reloading after a settings change does not replace it.
    if (themeOverride_) return;
    // A reload while one is pending emits no second signal but still queues its own read.
    if (!themeModeLoading_) {
        themeModeLoading_ = true;
        emit themeModeChanged();
    }
    using Stored = std::optional<std::string>;
    ledgerCalls_.call([this] { return container_.configRepositoryProvider().get(kThemeModeKey); },
                      [this](CallOutcome<Stored> outcome) {
                          // Unreadable settings leave the theme dark, as while loading.
                          const auto* stored = std::get_if<Stored>(&outcome);
                          // Only a failed read takes the dark fallback here; a setting that is
                          // absent goes to themeModeFromSetting as an empty optional.
                          applyThemeMode(stored ? themeModeFromSetting(*stored) : ThemeMode::dark);
                      });
}

void AppController::finishBoot(BootState state, const QString& errorText, const QStringList& skipped) {
    // The three properties share one notify signal, so all are stored before it goes out;
    // otherwise a binding could see the new state with the old text.
    bootState_ = state;
    bootErrorText_ = errorText;
    startupSkipped_ = skipped;
    emit bootStateChanged();
}

void AppController::applyThemeMode(ThemeMode mode) {
    // Taken before the mode changes, to tell whether the drawn theme differs: going from dark to
    // system on a dark palette changes the mode but not darkTheme.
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
    // The event is only observed; the base class's result lets it go on to the application.
    return QObject::eventFilter(watched, event);
}

}  // namespace lumarest
