pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// A selector of a few parts side by side, one chosen: `options` are the labels,
// `currentIndex` the chosen one; choosing another emits chosen(index). One
// outlined pill; the chosen part is filled in the primary colour. Every
// two-part choice of the application uses it.
Rectangle {
    id: selector
    required property var options
    property int currentIndex: 0
    signal chosen(int index)

    implicitWidth: row.implicitWidth + 2 * row.anchors.margins
    implicitHeight: 44
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: AppTheme.current.fieldOutline

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 4
        spacing: 0
        Repeater {
            model: selector.options
            delegate: Button {
                id: segment
                required property string modelData
                required property int index
                objectName: "segment_" + index
                Layout.fillWidth: true
                Layout.fillHeight: true
                topInset: 0
                bottomInset: 0
                text: modelData
                checkable: true
                checked: index === selector.currentIndex
                highlighted: checked
                flat: !checked
                font: AppTheme.labelLarge
                contentItem: ButtonLabel { control: segment }
                background: Rectangle {
                    radius: height / 2
                    color: segment.checked ? AppTheme.current.primary
                         : segment.hovered ? Qt.rgba(AppTheme.current.onSurface.r, AppTheme.current.onSurface.g,
                                                     AppTheme.current.onSurface.b, 0.08)
                         : "transparent"
                }
                onClicked: {
                    checked = Qt.binding(() => index === selector.currentIndex)
                    if (index !== selector.currentIndex) selector.chosen(index)
                }
            }
        }
    }
}
