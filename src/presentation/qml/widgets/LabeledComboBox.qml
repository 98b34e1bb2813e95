import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// A caption over a drop-down of texts; once something is chosen, a clear
// button takes the choice back.
ColumnLayout {
    id: field
    required property string label
    required property var choices
    property int chosenIndex: -1
    property bool clearable: true
    signal chosen(int index)
    signal cleared()

    Layout.fillWidth: true
    spacing: 2
    Label { text: field.label; font: AppTheme.labelMedium; color: AppTheme.current.onSurfaceVariant }
    RowLayout {
        Layout.fillWidth: true
        ChoiceComboBox {
            objectName: "comboBox"
            Layout.fillWidth: true
            model: field.choices
            chosenIndex: field.chosenIndex
            onActivated: index => field.chosen(index)
        }
        ToolButton {
            objectName: "clearButton"
            visible: field.clearable && field.chosenIndex >= 0
            text: "✕"
            onClicked: field.cleared()
        }
    }
}
