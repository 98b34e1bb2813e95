import QtQuick
import QtQuick.Controls
import Lumarest

// The outcome of an operation at the bottom of the screen, for 4 seconds.
// show() replaces a notice still showing. A plain item above everything
// rather than a popup: it never takes a press, so the buttons it covers
// (the form's "Guardar", right after a save) stay usable.
Rectangle {
    id: notice
    readonly property int duration: 4000
    property alias text: label.text

    function show(message) {
        label.text = message
        visible = true
        timer.restart()
    }

    parent: Overlay.overlay
    z: 1000
    visible: false
    x: (parent ? parent.width - width : 0) / 2
    y: parent ? parent.height - height - 96 : 0
    width: parent ? Math.min(parent.width - 32, 480) : 300
    height: label.implicitHeight + 28
    radius: 6
    color: AppTheme.current.inverseSurface

    Label {
        id: label
        x: 14
        y: 14
        width: parent.width - 28
        wrapMode: Text.Wrap
        color: AppTheme.current.inverseOnSurface
    }

    Timer {
        id: timer
        interval: notice.duration
        onTriggered: notice.visible = false
    }
}
