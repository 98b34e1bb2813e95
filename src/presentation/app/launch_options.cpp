#include "presentation/app/launch_options.h"

#include <QRegularExpression>

namespace lumarest {
namespace {

const QStringList kOptionNames = {"--data-dir", "--screenshot", "--route", "--theme", "--press", "--window-size"};

std::optional<ThemeMode> themeNamed(const QString& name) {
    if (name == QLatin1String("light")) return ThemeMode::light;
    if (name == QLatin1String("dark")) return ThemeMode::dark;
    if (name == QLatin1String("system")) return ThemeMode::system;
    return std::nullopt;
}

// "WxH" in pixels, each side from 1 to 16384 (Qt's largest window).
std::optional<QSize> sizeNamed(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    const bool sensible = size.width() >= 1 && size.height() >= 1 && size.width() <= 16384 && size.height() <= 16384;
    return sensible ? std::optional(size) : std::nullopt;
}

}  // namespace

ParsedLaunchOptions parseLaunchOptions(const QStringList& arguments) {
    LaunchOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith("--")) return {std::nullopt, QStringLiteral("Argumento inesperado: %1").arg(argument)};
        // Both "--name value" and "--name=value".
        const qsizetype equals = argument.indexOf('=');
        const QString name = equals > 0 ? argument.left(equals) : argument;
        if (!kOptionNames.contains(name)) return {std::nullopt, QStringLiteral("Opción desconocida: %1").arg(name)};
        QString value;
        if (equals > 0) value = argument.mid(equals + 1);
        else if (i + 1 < arguments.size() && !arguments[i + 1].startsWith("--")) value = arguments[++i];
        if (value.isEmpty()) return {std::nullopt, QStringLiteral("Falta el valor de %1").arg(name)};

        if (name == QLatin1String("--data-dir")) {
            options.dataDirectory = std::filesystem::path(value.toStdString());
        } else if (name == QLatin1String("--screenshot")) {
            options.screenshotFile = value;
        } else if (name == QLatin1String("--press")) {
            options.presses.append(value);
        } else if (name == QLatin1String("--window-size")) {
            options.windowSize = sizeNamed(value);
            if (!options.windowSize)
                return {std::nullopt,
                        QStringLiteral("Tamaño de ventana no válido: %1 (use ANCHOxALTO, por ejemplo 1280x800)").arg(value)};
        } else if (name == QLatin1String("--route")) {
            options.initialRoute = value;
        } else {
            options.themeOverride = themeNamed(value);
            if (!options.themeOverride)
                return {std::nullopt, QStringLiteral("Tema desconocido: %1 (use light, dark o system)").arg(value)};
        }
    }
    return {options, {}};
}

QString launchUsage() {
    return QStringLiteral(
        "uso: lumarest [--data-dir DIR] [--route RUTA] [--theme light|dark|system] [--window-size ANCHOxALTO] [--screenshot ARCHIVO [--press NOMBRE]...]");
}

}  // namespace lumarest
