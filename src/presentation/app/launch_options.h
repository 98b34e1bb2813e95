#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

#include "application/startup/theme_mode.h"

namespace lumarest {

// What the command line asks of one run of the application.
struct LaunchOptions {
    std::optional<std::filesystem::path> dataDirectory;  // --data-dir DIR
    QString screenshotFile;                               // --screenshot FILE: grab the settled window, then quit
    QString initialRoute = QStringLiteral("/home");       // --route PATH
    std::optional<ThemeMode> themeOverride;               // --theme light|dark|system
    QStringList presses;                                  // --press NAME (repeatable): click it before the screenshot
    std::optional<QSize> windowSize;                      // --window-size WxH: this size, neither restored nor remembered
};

// The options, or a Spanish message naming what is wrong with the arguments.
struct ParsedLaunchOptions {
    std::optional<LaunchOptions> options;
    QString error;
};

// `arguments` are the program's arguments after the program name, with Qt's own
// (-platform, -style...) already removed by the application object.
ParsedLaunchOptions parseLaunchOptions(const QStringList& arguments);

// The usage text printed with a parsing error.
QString launchUsage();

// What --help or --version, anywhere among the arguments, ask to print: answered
// before anything starts (no window, display, ledger or D-Bus), exit status 0.
// Empty when neither is there.
QString informationRequested(const QStringList& arguments);

}  // namespace lumarest
