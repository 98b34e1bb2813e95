#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "application/startup/theme_mode.h"
#include "presentation/shared/ledger_calls.h"

namespace lumarest {

class AppContainer;

// The application root's state for QML: the start-up job and the theme mode.
// Both are ledger work, run on the ledger worker; results come back to the UI
// thread as queued calls, so the UI thread never waits on SQLite.
class AppController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the entry point from the container of shared objects")

    Q_PROPERTY(BootState bootState READ bootState NOTIFY bootStateChanged)
    Q_PROPERTY(QString bootErrorText READ bootErrorText NOTIFY bootStateChanged)
    // What start-up had to leave undone (charges not posted, cards not
    // recomputed), one line each, set when start-up ends.
    Q_PROPERTY(QStringList startupSkipped READ startupSkipped NOTIFY bootStateChanged)
    Q_PROPERTY(Theme themeMode READ themeMode NOTIFY themeModeChanged)
    Q_PROPERTY(bool themeModeLoading READ themeModeLoading NOTIFY themeModeChanged)
    Q_PROPERTY(bool darkTheme READ darkTheme NOTIFY darkThemeChanged)

public:
    enum class BootState { Starting, Running, Failed };
    Q_ENUM(BootState)
    enum class Theme { Dark, Light, System };
    Q_ENUM(Theme)

    // `themeOverride` replaces the stored "theme_mode" for this run (screenshots).
    explicit AppController(AppContainer& container, std::optional<ThemeMode> themeOverride = std::nullopt,
                           QObject* parent = nullptr);

    BootState bootState() const { return bootState_; }
    // "Error al iniciar: " and the error's description, once start-up failed.
    QString bootErrorText() const { return bootErrorText_; }
    QStringList startupSkipped() const { return startupSkipped_; }
    Theme themeMode() const;
    bool themeModeLoading() const { return themeModeLoading_; }
    // The theme to draw: dark for Dark, and for System when the platform's palette is dark.
    bool darkTheme() const;

    // Runs the start-up job, once per run; later calls do nothing.
    Q_INVOKABLE void start();
    // Reads "theme_mode" again (after the settings changed it).
    Q_INVOKABLE void loadThemeMode();

signals:
    void bootStateChanged();
    void themeModeChanged();
    void darkThemeChanged();

protected:
    // Follows the platform's palette while the mode is System.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finishBoot(BootState state, const QString& errorText, const QStringList& skipped = {});
    void applyThemeMode(ThemeMode mode);

    AppContainer& container_;
    const std::optional<ThemeMode> themeOverride_;
    bool started_ = false;
    BootState bootState_ = BootState::Starting;
    QString bootErrorText_;
    QStringList startupSkipped_;
    ThemeMode themeMode_ = ThemeMode::dark;
    bool themeModeLoading_ = false;
    LedgerCalls ledgerCalls_;  // last: waits for its calls before the rest goes
};

}  // namespace lumarest
