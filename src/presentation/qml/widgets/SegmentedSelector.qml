pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// A selector of a few parts side by side, one chosen: `options` are the labels,
// `currentIndex` the chosen one; choosing another emits chosen(index).
RowLayout {
    id: selector
    required property var options
    property int currentIndex: 0
    signal chosen(int index)

    spacing: 0
    Repeater {
        model: selector.options
        delegate: Button {
            id: segment
            required property string modelData
            required property int index
            objectName: "segment_" + index
            Layout.fillWidth: true
            text: modelData
            checkable: true
            checked: index === selector.currentIndex
            highlighted: checked
            flat: !checked
            font: AppTheme.labelLarge
            contentItem: ButtonLabel { control: segment }
            onClicked: {
                checked = Qt.binding(() => index === selector.currentIndex)
                if (index !== selector.currentIndex) selector.chosen(index)
            }
        }
    }
}
