import QtQuick
import QtQuick.Controls

// The scrolling inside of a sheet: a fresh instance of `form` while `active`,
// with a margin of 16 on every side plus the on-screen keyboard's height below,
// so the form's fields stay above the keyboard. done() comes from the form.
Flickable {
    id: flick
    required property Component form
    property bool active: false
    readonly property alias formItem: formLoader.item
    readonly property int margin: 16
    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0 // qmllint disable type
    signal done()

    contentWidth: width
    contentHeight: formLoader.height + margin * 2 + keyboardHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollIndicator.vertical: ScrollIndicator {}

    Loader {
        id: formLoader
        x: flick.margin
        y: flick.margin
        width: flick.width - flick.margin * 2
        active: flick.active
        sourceComponent: flick.form
    }

    Connections {
        target: formLoader.item
        ignoreUnknownSignals: true
        function onDone() { flick.done() }
    }
}
