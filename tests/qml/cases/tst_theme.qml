import QtQuick
import QtTest
import Lumarest

// The theme in use follows AppTheme.isDark, easing over 200 ms; and in both
// themes every colour the screens draw text or meaningful graphics in stands
// out enough from what it is drawn on (WCAG 2.1 AA).
TestCase {
    name: "Theme"

    readonly property real textContrast: 4.5
    readonly property real graphicContrast: 3

    function cleanup() {
        AppTheme.isDark = true
        tryVerify(() => Qt.colorEqual(AppTheme.current.background, AppTheme.dark.background))
    }

    function test_switching_eases_to_the_other_theme() {
        compare(AppTheme.current.dark, true)
        AppTheme.isDark = false
        // Still on its way right after the switch...
        verify(!Qt.colorEqual(AppTheme.current.background, AppTheme.light.background))
        // ...and there within the change duration.
        tryVerify(() => Qt.colorEqual(AppTheme.current.background, AppTheme.light.background),
                  AppTheme.changeDuration + 300)
        verify(Qt.colorEqual(AppTheme.current.surfaceContainer, AppTheme.light.surfaceContainer))
        verify(Qt.colorEqual(AppTheme.current.expense, AppTheme.light.expense))
        compare(AppTheme.current.dark, false)
    }

    // WCAG relative luminance of an opaque colour.
    function luminance(c) {
        const linear = v => v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b)
    }
    function contrast(a, b) {
        const la = luminance(a)
        const lb = luminance(b)
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
    }
    // `top` (with its alpha) laid over the opaque `bottom`.
    function over(top, bottom) {
        const mix = (t, b) => t * top.a + b * (1 - top.a)
        return Qt.rgba(mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 1)
    }

    function test_the_contrast_calculation() {
        compare(contrast(Qt.color("#000000"), Qt.color("#FFFFFF")).toFixed(2), "21.00")
        compare(contrast(Qt.color("#777777"), Qt.color("#FFFFFF")).toFixed(2), "4.48")
        compare(contrast(Qt.color("#FFFFFF"), Qt.color("#FFFFFF")), 1)
        const grey = over(Qt.rgba(0, 0, 0, 0.5), Qt.color("#FFFFFF"))
        fuzzyCompare(grey.r, 0.5, 0.01)
        fuzzyCompare(grey.b, 0.5, 0.01)
    }

    // Each foreground role against each background it is drawn on. A background
    // is a role, or { tint, over, opacity }: a role's colour at the tint opacity
    // (AppTheme.tint) or the given opacity, laid over another role.
    readonly property var pageBackgrounds: ["background", "surface", "surfaceContainer"]
    function tinted(role, base, opacity) {
        return { tint: role, over: base, opacity: opacity === undefined ? AppTheme.tintOpacity : opacity }
    }
    readonly property var pairs: [
        // Text of every screen, on pages, bars, sheets and tiles.
        { fg: "onSurface", on: pageBackgrounds, min: textContrast },
        { fg: "onSurfaceVariant", on: pageBackgrounds, min: textContrast },
        // Flat buttons, selected days, the send icon.
        { fg: "primary", on: pageBackgrounds, min: textContrast },
        { fg: "onPrimary", on: ["primary"], min: textContrast },
        // Chips (an account's owner, a debt's status) on the tiles.
        { fg: "primary", on: [tinted("primary", "surfaceContainer"), tinted("primary", "background")], min: textContrast },
        { fg: "onIndicator", on: ["indicator"], min: textContrast },
        { fg: "inverseOnSurface", on: ["inverseSurface"], min: textContrast },
        // The action of a notice ("Deshacer").
        { fg: "inversePrimary", on: ["inverseSurface"], min: textContrast },
        // Amounts in the lists, the wallet's tiles and the dashboard.
        { fg: "income", on: pageBackgrounds, min: textContrast },
        { fg: "expense", on: pageBackgrounds, min: textContrast },
        // The debts' totals on their tinted cards, caption and amount.
        { fg: "debt", on: [tinted("debt", "background")], min: textContrast },
        { fg: "income", on: [tinted("income", "background")], min: textContrast },
        { fg: "onSurfaceVariant", on: [tinted("debt", "background"), tinted("income", "background")], min: textContrast },
        // Status levels: the budget's percentage on its card, the due alert's
        // title on its tinted card, over which the alert lines are in onSurface.
        { fg: "fine", on: ["surfaceContainer"], min: textContrast },
        { fg: "warning", on: ["surfaceContainer", tinted("warning", "background")], min: textContrast },
        { fg: "error", on: ["surfaceContainer", tinted("error", "background")], min: textContrast },
        { fg: "onSurface", on: [tinted("warning", "background"), tinted("error", "background")], min: textContrast },
        // Card usage banners: onSurface text on the level's tint, inside a tile.
        { fg: "onSurface", on: [tinted("warning", "surfaceContainer"), tinted("error", "surfaceContainer")], min: textContrast },
        // The backup's chip: "Conectado" on teal at 30 %, "No conectado" on its own tint.
        { fg: "onSurface", on: [tinted("fine", "background", 0.3)], min: textContrast },
        { fg: "onSurfaceVariant", on: [tinted("onSurfaceVariant", "background")], min: textContrast },
        // Errors and delete buttons on pages, dialogs and tiles; the destructive button.
        { fg: "error", on: pageBackgrounds, min: textContrast },
        { fg: "onError", on: ["error"], min: textContrast },
        // The outline that shows where a field is.
        { fg: "fieldOutline", on: pageBackgrounds, min: graphicContrast }
    ]

    function test_pairs_are_readable_data() {
        const rows = []
        for (const themeName of ["light", "dark"]) {
            for (const pair of pairs) {
                for (const bg of pair.on) {
                    const bgName = typeof bg === "string" ? bg : bg.tint + " " + bg.opacity + " over " + bg.over
                    rows.push({ tag: themeName + ": " + pair.fg + " on " + bgName,
                                theme: themeName, fg: pair.fg, bg: bg, min: pair.min })
                }
            }
        }
        return rows
    }

    function test_pairs_are_readable(data) {
        const colors = AppTheme[data.theme]
        let background
        if (typeof data.bg === "string") {
            background = colors[data.bg]
        } else {
            const tint = colors[data.bg.tint]
            background = over(Qt.rgba(tint.r, tint.g, tint.b, data.bg.opacity), colors[data.bg.over])
        }
        const ratio = contrast(colors[data.fg], background)
        verify(ratio >= data.min, data.fg + " " + colors[data.fg] + " on " + background
               + " is " + ratio.toFixed(2) + ":1, below " + data.min + ":1")
    }

    function test_status_levels_take_the_theme_colours_data() {
        return [
            { tag: "fine", level: StatusLevel.Fine, role: "fine" },
            { tag: "nearing", level: StatusLevel.Nearing, role: "warning" },
            { tag: "over", level: StatusLevel.Over, role: "error" }
        ]
    }

    function test_status_levels_take_the_theme_colours(data) {
        for (const dark of [true, false]) {
            AppTheme.isDark = dark
            const colors = dark ? AppTheme.dark : AppTheme.light
            tryVerify(() => Qt.colorEqual(AppTheme.statusColor(data.level), colors[data.role]), AppTheme.changeDuration + 300)
        }
    }

    function test_the_scrim_dims_both_themes() {
        for (const colors of [AppTheme.light, AppTheme.dark]) {
            verify(AppTheme.scrim.a > 0)
            verify(luminance(over(AppTheme.scrim, colors.background)) < luminance(colors.background))
        }
    }
}
