pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// A labelled list of account or card names; its value is the chosen name, "" when none.
ColumnLayout {
    id: selector
    required property string label
    required property var names
    required property string value
    readonly property alias box: box
    signal chosen(string name)

    Layout.fillWidth: true
    spacing: 2

    Label { text: selector.label; font: AppTheme.labelMedium; color: AppTheme.current.onSurfaceVariant }
    ChoiceComboBox {
        id: box
        Layout.fillWidth: true
        model: selector.names
        chosenIndex: selector.names.indexOf(selector.value)
        onActivated: index => selector.chosen(selector.names[index])
        delegate: ItemDelegate {
            required property string modelData
            required property int index
            objectName: selector.objectName + "_" + modelData
            width: ListView.view ? ListView.view.width : implicitWidth
            text: modelData
            highlighted: box.highlightedIndex === index
        }
    }
}
