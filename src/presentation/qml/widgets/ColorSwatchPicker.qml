import QtQuick
import QtQuick.Controls
import Lumarest

// Colour circles to choose from; the chosen one is drawn larger and, when
// `markChosen`, carries a white check mark. A colour not among them marks none.
Flow {
    id: picker
    required property var colors
    required property string selected
    property int radius: 10
    property int selectedRadius: 14
    property bool markChosen: false
    signal picked(string color)

    spacing: 8
    Repeater {
        model: picker.colors
        delegate: Item {
            required property string modelData
            readonly property bool chosen: modelData.toLowerCase() === picker.selected.toLowerCase()
            objectName: "swatch_" + modelData
            width: picker.selectedRadius * 2
            height: width
            Rectangle {
                anchors.centerIn: parent
                width: (parent.chosen ? picker.selectedRadius : picker.radius) * 2
                height: width
                radius: width / 2
                color: parent.modelData
                Label {
                    anchors.centerIn: parent
                    visible: picker.markChosen && parent.parent.chosen
                    text: "✓"
                    color: "white"
                    font.bold: true
                }
            }
            TapHandler { onTapped: picker.picked(parent.modelData) }
        }
    }
}
