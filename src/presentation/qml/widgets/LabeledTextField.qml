import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// A sheet form's text field under its caption, so the caption stays in sight
// once the field holds text. The field keeps what was typed until clear().
ColumnLayout {
    id: field
    required property string label
    property alias text: input.text
    property alias inputMethodHints: input.inputMethodHints
    readonly property alias input: input

    function clear() { input.clear() }

    Layout.fillWidth: true
    spacing: 2
    Label { text: field.label; font: AppTheme.labelMedium; color: AppTheme.current.onSurfaceVariant }
    OutlinedTextField {
        id: input
        Layout.fillWidth: true
    }
}
