import QtQuick

// Follows `source`, easing each colour over the theme-change duration.
ThemeColors {
    id: colors
    required property ThemeColors source
    required property int duration

    // Qt 6.4's qmllint takes the on-colour names (onSurface, …) for signal
    // handlers; the lines setting them are marked.
    dark: source.dark
    background: source.background
    surface: source.surface
    surfaceContainer: source.surfaceContainer
    onSurface: source.onSurface // qmllint disable unqualified
    onSurfaceVariant: source.onSurfaceVariant // qmllint disable unqualified
    primary: source.primary
    onPrimary: source.onPrimary // qmllint disable unqualified
    indicator: source.indicator
    onIndicator: source.onIndicator // qmllint disable unqualified
    outline: source.outline
    fieldOutline: source.fieldOutline
    inverseSurface: source.inverseSurface
    inverseOnSurface: source.inverseOnSurface // qmllint disable unqualified
    inversePrimary: source.inversePrimary
    income: source.income
    expense: source.expense
    debt: source.debt
    fine: source.fine
    warning: source.warning
    error: source.error
    onError: source.onError // qmllint disable unqualified

    Behavior on background { ColorAnimation { duration: colors.duration } }
    Behavior on surface { ColorAnimation { duration: colors.duration } }
    Behavior on surfaceContainer { ColorAnimation { duration: colors.duration } }
    Behavior on onSurface { ColorAnimation { duration: colors.duration } }
    Behavior on onSurfaceVariant { ColorAnimation { duration: colors.duration } }
    Behavior on primary { ColorAnimation { duration: colors.duration } }
    Behavior on onPrimary { ColorAnimation { duration: colors.duration } }
    Behavior on indicator { ColorAnimation { duration: colors.duration } }
    Behavior on onIndicator { ColorAnimation { duration: colors.duration } }
    Behavior on outline { ColorAnimation { duration: colors.duration } }
    Behavior on fieldOutline { ColorAnimation { duration: colors.duration } }
    Behavior on inverseSurface { ColorAnimation { duration: colors.duration } }
    Behavior on inverseOnSurface { ColorAnimation { duration: colors.duration } }
    Behavior on inversePrimary { ColorAnimation { duration: colors.duration } }
    Behavior on income { ColorAnimation { duration: colors.duration } }
    Behavior on expense { ColorAnimation { duration: colors.duration } }
    Behavior on debt { ColorAnimation { duration: colors.duration } }
    Behavior on fine { ColorAnimation { duration: colors.duration } }
    Behavior on warning { ColorAnimation { duration: colors.duration } }
    Behavior on error { ColorAnimation { duration: colors.duration } }
    Behavior on onError { ColorAnimation { duration: colors.duration } }
}
