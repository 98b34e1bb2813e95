pragma Singleton
import QtQuick
import Lumarest

// The two themes, the brand colours, the text styles and the icons.
// The window sets `isDark`; every screen draws with `current`.
QtObject {
    id: theme

    readonly property color orange: "#FE7101"
    readonly property color navy: "#002662"
    readonly property color fabBackground: orange
    readonly property color fabForeground: "#FFFFFF"
    readonly property int changeDuration: 200
    // The Material 3 scrim behind every modal popup, dimming the page in both themes.
    readonly property color scrim: "#52000000"
    // The opacity of a status colour tinting the box it rates (banners, alerts, totals).
    readonly property real tintOpacity: 0.15

    // Qt 6.4's qmllint takes the on-colour names (onSurface, …) for signal
    // handlers; the lines setting them are marked.
    // Generated from the navy seed; navy itself is the primary colour.
    readonly property ThemeColors light: ThemeColors {
        dark: false
        background: "#FFFFFF"
        surface: "#FFFFFF"
        surfaceContainer: "#ECEEF6"
        onSurface: "#1A1B21" // qmllint disable unqualified
        onSurfaceVariant: "#44464F" // qmllint disable unqualified
        primary: theme.navy
        onPrimary: "#FFFFFF" // qmllint disable unqualified
        indicator: "#D8E2FF"
        onIndicator: "#001A42" // qmllint disable unqualified
        outline: "#C5C6D0"
        fieldOutline: "#757780"
        inverseSurface: "#2F3036"
        inverseOnSurface: "#F2F0F4" // qmllint disable unqualified
        inversePrimary: "#B0C6FF"
        income: "#1B5E20"
        expense: "#B3261E"
        debt: "#AD1457"
        fine: "#00695C"
        warning: "#7A5200"
        error: "#B3261E"
        onError: "#FFFFFF" // qmllint disable unqualified
    }

    // Generated from the orange seed for dark brightness; navy is the container colour.
    readonly property ThemeColors dark: ThemeColors {
        dark: true
        background: "#012E65"
        surface: "#012E65"
        surfaceContainer: theme.navy
        onSurface: "#F5EDE8" // qmllint disable unqualified
        onSurfaceVariant: "#D8C2B8" // qmllint disable unqualified
        primary: "#FFB68F"
        onPrimary: "#552100" // qmllint disable unqualified
        indicator: "#7A3000"
        onIndicator: "#FFDBCB" // qmllint disable unqualified
        outline: "#3D5A86"
        fieldOutline: "#A08D84"
        inverseSurface: "#F5EDE8"
        inverseOnSurface: "#1A1B21" // qmllint disable unqualified
        inversePrimary: "#9A4600"
        income: "#4ADE80"
        expense: "#FF8A80"
        debt: "#F48FB1"
        fine: "#5CC8BE"
        warning: "#FBBF24"
        error: "#FF8A80"
        onError: "#5F0000" // qmllint disable unqualified
    }

    property bool isDark: true
    readonly property ThemeColors current: AnimatedThemeColors {
        source: theme.isDark ? theme.dark : theme.light
        duration: theme.changeDuration
    }

    // The colour of a status level (StatusLevel.Fine, Nearing, Over) in the theme shown.
    function statusColor(level) {
        switch (level) {
        case StatusLevel.Over: return current.error
        case StatusLevel.Nearing: return current.warning
        default: return current.fine
        }
    }

    // `color` at the tint opacity, for the background of the box it rates.
    function tint(color) {
        return Qt.rgba(color.r, color.g, color.b, tintOpacity)
    }

    readonly property string headingFamily: "PlusJakartaSans"
    readonly property string bodyFamily: "Inter"
    // For a label holding an emoji alone: with the text font first, a symbol it
    // also draws (↔️) would come out as a plain glyph despite its emoji selector.
    readonly property string emojiFamily: "Noto Color Emoji"
    readonly property font headlineSmall: textStyle(headingFamily, Font.ExtraBold, 24)
    readonly property font titleLarge: textStyle(headingFamily, Font.Bold, 22)
    readonly property font titleMedium: textStyle(headingFamily, Font.Bold, 16)
    readonly property font bodyLarge: textStyle(bodyFamily, Font.Normal, 16)
    readonly property font bodyMedium: textStyle(bodyFamily, Font.Normal, 14)
    readonly property font bodySmall: textStyle(bodyFamily, Font.Normal, 12)
    readonly property font labelLarge: textStyle(bodyFamily, Font.DemiBold, 14)
    readonly property font labelMedium: textStyle(bodyFamily, Font.Medium, 12)
    readonly property font labelSmall: textStyle(bodyFamily, Font.Medium, 11)

    // Mixed case stated outright: the style's button font would otherwise capitalise labels.
    function textStyle(family, weight, pixelSize) {
        return Qt.font({ family: family, weight: weight, pixelSize: pixelSize, capitalization: Font.MixedCase })
    }

    // The outline icons shipped with the module (icons/<name>.svg).
    function icon(name) {
        return "qrc:/Lumarest/icons/" + name + ".svg"
    }
}
