import QtQuick
import QtQuick.Controls
import Lumarest

// The outcome of an operation at the bottom of the screen, for 4 seconds.
// show() replaces a notice still showing.
Popup {
    id: notice
    readonly property int duration: 4000
    property alias text: label.text

    function show(message) {
        label.text = message
        open()
        timer.restart()
    }

    parent: Overlay.overlay
    x: (parent ? parent.width - width : 0) / 2
    y: parent ? parent.height - height - 96 : 0
    width: parent ? Math.min(parent.width - 32, 480) : 300
    closePolicy: Popup.NoAutoClose
    padding: 14
    background: Rectangle {
        radius: 6
        color: AppTheme.current.dark ? "#F5EDE8" : "#2F3036"
    }

    Label {
        id: label
        width: parent.width
        wrapMode: Text.Wrap
        color: AppTheme.current.dark ? "#1A1B21" : "#F2F0F4"
    }

    Timer {
        id: timer
        interval: notice.duration
        onTriggered: notice.close()
    }
}
