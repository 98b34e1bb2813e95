import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The outcome of an operation at the bottom of the screen, for 4 seconds, or
// 10 with an action (time to read it and reach the button). show() replaces
// a notice still showing. A plain item above everything rather than a popup:
// only its action button takes a press, so the buttons it covers (the form's
// "Guardar", right after a save) stay usable.
Rectangle {
    id: notice
    readonly property int duration: actionButton.visible ? 10000 : 4000
    property alias text: label.text
    property alias actionText: actionButton.text
    // Called once when the action is pressed; the notice closes first.
    property var actionHandler: null

    // `action` is the button's label and `handler` what it does; both optional.
    function show(message, action, handler) {
        label.text = message
        actionButton.text = action || ""
        actionHandler = handler || null
        visible = true
        timer.restart()
    }

    parent: Overlay.overlay
    z: 1000
    visible: false
    x: (parent ? parent.width - width : 0) / 2
    y: parent ? parent.height - height - 96 : 0
    width: parent ? Math.min(parent.width - 32, 480) : 300
    height: row.implicitHeight + 28
    radius: 6
    color: AppTheme.current.inverseSurface

    RowLayout {
        id: row
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 8

        Label {
            id: label
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            color: AppTheme.current.inverseOnSurface
        }
        Button {
            id: actionButton
            objectName: "noticeAction"
            visible: text !== ""
            flat: true
            Layout.topMargin: -8
            Layout.bottomMargin: -8
            contentItem: Label {
                text: actionButton.text
                font.weight: Font.DemiBold
                color: AppTheme.current.inversePrimary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: {
                const handler = notice.actionHandler
                notice.actionHandler = null
                notice.visible = false
                if (handler) handler()
            }
        }
    }

    Timer {
        id: timer
        interval: notice.duration
        onTriggered: notice.visible = false
    }
}
