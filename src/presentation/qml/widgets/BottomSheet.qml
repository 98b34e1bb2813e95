import QtQuick
import QtQuick.Controls
import Lumarest

// A modal sheet from the bottom edge holding a fresh instance of `form` each time
// it opens, scrolling when taller than the window, its fields kept above the
// on-screen keyboard. A form closes the sheet by emitting done().
Drawer {
    id: sheet
    required property Component form
    property var formProperties: ({})
    readonly property alias formItem: area.formItem
    readonly property alias scrollArea: area
    // A refusal the form cannot show itself.
    signal formFailed(string message)

    edge: Qt.BottomEdge
    modal: true
    width: parent ? parent.width : implicitWidth
    height: Math.min(area.contentHeight + handle.height, (parent ? parent.height : 0) * 0.9)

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

    SheetFormArea {
        id: area
        anchors { fill: parent; topMargin: handle.y + handle.height }
        form: sheet.form
        formProperties: sheet.formProperties
        active: sheet.visible
        onDone: sheet.close()
        onFailed: message => sheet.formFailed(message)
    }
}
