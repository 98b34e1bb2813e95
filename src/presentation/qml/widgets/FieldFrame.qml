import QtQuick
import Lumarest

// The outlined frame (Material 3 outlined field) of every text field, drop-down
// and the date field, so that the fields of one form look alike. The outline
// thickens in the primary colour while the field has focus.
Rectangle {
    property bool focused: false
    property bool hovered: false

    implicitWidth: 120
    implicitHeight: 48
    radius: 4
    color: "transparent"
    border.width: focused ? 2 : 1
    border.color: !enabled ? AppTheme.current.outline
                : focused ? AppTheme.current.primary
                : hovered ? AppTheme.current.onSurface
                : AppTheme.current.fieldOutline
}
