import QtQuick
import QtQuick.Controls
import Lumarest

// A modal sheet from the bottom edge holding a fresh instance of `form` each time
// it opens, scrolling when taller than the window. The margins keep the form
// above the on-screen keyboard. A form closes the sheet by emitting done().
Drawer {
    id: sheet
    required property Component form
    readonly property alias formItem: formLoader.item
    readonly property alias scrollArea: flick
    readonly property int margin: 16
    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0 // qmllint disable type

    edge: Qt.BottomEdge
    modal: true
    width: parent ? parent.width : implicitWidth
    height: Math.min(flick.contentHeight + handle.height, (parent ? parent.height : 0) * 0.9)

    // The scrim of every modal popup (ModalDialog), the same in both themes.
    Overlay.modal: Rectangle { color: AppTheme.scrim }

    background: Rectangle {
        color: AppTheme.current.surfaceContainer
        radius: 28
        // Only the top corners are rounded.
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: parent.radius
            color: parent.color
        }
    }

    Rectangle {
        id: handle
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        width: 32
        height: 4
        radius: 2
        color: AppTheme.current.onSurfaceVariant
        opacity: 0.4
    }

    Flickable {
        id: flick
        anchors { fill: parent; topMargin: handle.y + handle.height }
        contentWidth: width
        contentHeight: formLoader.height + sheet.margin * 2 + sheet.keyboardHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        Loader {
            id: formLoader
            x: sheet.margin
            y: sheet.margin
            width: flick.width - sheet.margin * 2
            active: sheet.visible
            sourceComponent: sheet.form
        }
    }

    Connections {
        target: formLoader.item
        ignoreUnknownSignals: true
        function onDone() { sheet.close() }
    }
}
