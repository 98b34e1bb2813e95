pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Radio choices of one setting: `choices` is a list of { label, value }.
ColumnLayout {
    id: group
    required property var choices
    property string value
    signal chosen(string value)

    Layout.fillWidth: true
    spacing: 0
    Repeater {
        model: group.choices
        RadioButton {
            required property var modelData
            objectName: "choice_" + modelData.value
            text: modelData.label
            checked: group.value === modelData.value
            onClicked: group.chosen(modelData.value)
        }
    }
}
