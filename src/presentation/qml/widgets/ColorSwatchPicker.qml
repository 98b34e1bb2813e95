pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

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
            id: swatch
            required property string modelData
            readonly property bool chosen: swatch.modelData.toLowerCase() === picker.selected.toLowerCase()
            objectName: "swatch_" + swatch.modelData
            width: picker.selectedRadius * 2
            height: width
            Rectangle {
                anchors.centerIn: parent
                width: (swatch.chosen ? picker.selectedRadius : picker.radius) * 2
                height: width
                radius: width / 2
                color: swatch.modelData
                Label {
                    anchors.centerIn: parent
                    visible: picker.markChosen && swatch.chosen
                    text: "✓"
                    color: "white"
                    font.bold: true
                }
            }
            TapHandler { onTapped: picker.picked(swatch.modelData) }
        }
    }
}
