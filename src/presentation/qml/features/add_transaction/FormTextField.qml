import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// A labelled text field showing `value`; what the user types comes out through edited(text).
ColumnLayout {
    id: field
    required property string label
    required property string value
    property bool numeric: false
    readonly property alias input: input
    signal edited(string text)

    Layout.fillWidth: true
    spacing: 2

    Label { text: field.label; font: AppTheme.labelMedium; color: AppTheme.current.onSurfaceVariant }
    OutlinedTextField {
        id: input
        Layout.fillWidth: true
        text: field.value
        inputMethodHints: field.numeric ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
        onTextEdited: field.edited(text)
    }
}
