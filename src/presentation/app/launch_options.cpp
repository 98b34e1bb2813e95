#include "presentation/app/launch_options.h"

namespace lumarest {
namespace {

const QStringList kOptionNames = {"--data-dir", "--screenshot", "--route", "--theme", "--press"};

std::optional<ThemeMode> themeNamed(const QString& name) {
    if (name == QLatin1String("light")) return ThemeMode::light;
    if (name == QLatin1String("dark")) return ThemeMode::dark;
    if (name == QLatin1String("system")) return ThemeMode::system;
    return std::nullopt;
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
        "uso: lumarest [--data-dir DIR] [--route RUTA] [--theme light|dark|system] [--screenshot ARCHIVO [--press NOMBRE]...]");
}

}  // namespace lumarest
