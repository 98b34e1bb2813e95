import QtQuick
import QtQuick.Controls
import Lumarest

// What a bottom sheet becomes on a window wider than a phone: the same form in
// a modal dialog centred over the window, scrolling when taller than it.
Popup {
    id: dialog
    required property Component form
    property var formProperties: ({})
    readonly property alias formItem: area.formItem
    readonly property alias scrollArea: area
    // A refusal the form cannot show itself.
    signal formFailed(string message)

    modal: true
    padding: 0
    width: Math.min(560, (parent ? parent.width : 0) - 48)
    height: Math.min(area.contentHeight + 8, (parent ? parent.height : 0) * 0.9)
    anchors.centerIn: parent

    // The Material 3 scrim, the same in both themes.
    Overlay.modal: Rectangle { color: AppTheme.scrim }

    background: Rectangle {
        color: AppTheme.current.surfaceContainer
        radius: 28
    }

    SheetFormArea {
        id: area
        anchors { fill: parent; topMargin: 8 }
        form: dialog.form
        formProperties: dialog.formProperties
        active: dialog.visible
        onDone: dialog.close()
        onFailed: message => dialog.formFailed(message)
    }
}
