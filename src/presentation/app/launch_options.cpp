/*
 * Turns the argument list into a LaunchOptions or a Spanish error. parseLaunchOptions walks the
 * arguments once, splits each into name and value, checks the name against kOptionNames and stops
 * at the first problem, with themeNamed and sizeNamed converting the two values that have a fixed
 * form. It does not know --help and --version, so informationRequested has to be asked first.
 */
#include "presentation/app/launch_options.h"

#include <QRegularExpression>

#include "lumarest_version.h"

namespace lumarest {
namespace {

// A name added here also needs its own branch in parseLaunchOptions, whose last else reads the
// value of whatever name is left as a theme.
const QStringList kOptionNames = {"--data-dir", "--screenshot", "--route", "--theme", "--press", "--window-size"};

// The match is exact and case-sensitive; an empty result becomes the caller's error message.
std::optional<ThemeMode> themeNamed(const QString& name) {
    if (name == QLatin1String("light")) return ThemeMode::light;
    if (name == QLatin1String("dark")) return ThemeMode::dark;
    if (name == QLatin1String("system")) return ThemeMode::system;
    return std::nullopt;
}

// "WxH" in pixels, each side from 1 to 16384 (Qt's largest window).
std::optional<QSize> sizeNamed(const QString& text) {
    // At most five digits a side keeps toInt from overflowing. "1280x800" passes; "0x800" and
    // "20000x800" match the pattern but fail the range check below.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    const bool sensible = size.width() >= 1 && size.height() >= 1 && size.width() <= 16384 && size.height() <= 16384;
    return sensible ? std::optional(size) : std::nullopt;
}

QString launchHelp() {
    return launchUsage() + QStringLiteral(
        "\n     lumarest --help | --version\n\n"
        "Lumarest: finanzas personales en tu propio equipo. Cuentas, tarjetas, movimientos,\n"
        "compras en cuotas, cargos recurrentes, deudas y presupuesto, en un archivo SQLite.\n\n"
        "Opciones:\n"
        "  --data-dir DIR             carpeta del archivo de datos corvalune.sqlite (si no se da, la de\n"
        "                             LUMAREST_DATA_DIR o la carpeta de documentos del usuario)\n"
        "  --route RUTA               abre esa ruta en lugar de /home (/more, /chat, /wallet, …);\n"
        "                             /import?file=ARCHIVO abre ese extracto bancario para importarlo\n"
        "  --theme light|dark|system  usa ese tema en esta ejecución en lugar del guardado\n"
        "  --window-size ANCHOxALTO   abre la ventana con ese tamaño, centrada (por ejemplo 1280x800)\n"
        "  --screenshot ARCHIVO       guarda una imagen de la ventana cuando termina el arranque, y sale\n"
        "  --press NOMBRE             antes de la imagen, pulsa el elemento con ese objectName (repetible)\n"
        "  --help                     muestra esta ayuda y termina\n"
        "  --version                  muestra la versión y termina\n\n"
        "También acepta las opciones de Qt (-platform, -style, …).\n");
}

}  // namespace

ParsedLaunchOptions parseLaunchOptions(const QStringList& arguments) {
    LaunchOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Every value is consumed together with its option, so a bare word here belongs to none.
        // Arguments with a single dash are refused as well.
        if (!argument.startsWith("--")) return {std::nullopt, QStringLiteral("Argumento inesperado: %1").arg(argument)};
        // Both "--name value" and "--name=value".
        const qsizetype equals = argument.indexOf('=');
        // Only the first "=" splits, so "--route=/import?file=a.csv" gives the name "--route" and
        // the value "/import?file=a.csv".
        const QString name = equals > 0 ? argument.left(equals) : argument;
        if (!kOptionNames.contains(name)) return {std::nullopt, QStringLiteral("Opción desconocida: %1").arg(name)};
        QString value;
        // A value that itself starts with "--" can only be given in this form; the separate form
        // takes such an argument for the next option. The ++i below skips the value that was used.
        if (equals > 0) value = argument.mid(equals + 1);
        else if (i + 1 < arguments.size() && !arguments[i + 1].startsWith("--")) value = arguments[++i];
        // Covers an option at the end of the list, one followed by another option, and "--route="
        // with nothing after it.
        if (value.isEmpty()) return {std::nullopt, QStringLiteral("Falta el valor de %1").arg(name)};

        if (name == QLatin1String("--data-dir")) {
            options.dataDirectory = std::filesystem::path(value.toStdString());
        } else if (name == QLatin1String("--screenshot")) {
            options.screenshotFile = value;
        } else if (name == QLatin1String("--press")) {
            // Repeated presses add up in the order given; for the other options the last one given
            // wins.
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
    // An empty error goes with filled options; options not named keep their defaults, such as
    // "/home" for the route.
    return {options, {}};
}

QString launchUsage() {
    return QStringLiteral(
        "uso: lumarest [--data-dir DIR] [--route RUTA] [--theme light|dark|system] [--window-size ANCHOxALTO] [--screenshot ARCHIVO [--press NOMBRE]...]");
}

QString informationRequested(const QStringList& arguments) {
    // No option takes a value beginning with "--", so these are never an option's value.
    if (arguments.contains(QLatin1String("--help"))) return launchHelp();
    // Help is tested first, so it wins when both are given. Only the exact words count:
    // "--version=1" is passed over here and parseLaunchOptions reports it as unknown.
    if (arguments.contains(QLatin1String("--version")))
        return QStringLiteral("lumarest %1\n%2").arg(QLatin1String(kLumarestVersion), QString::fromUtf8(kLumarestCopyrightNotice));
    return {};
}

}  // namespace lumarest
