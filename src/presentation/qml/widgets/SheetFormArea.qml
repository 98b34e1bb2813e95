import QtQuick
import QtQuick.Controls

// The scrolling inside of a sheet: a fresh instance of `form`, made with
// `formProperties`, while `active`, with a margin of 16 on every side plus the
// on-screen keyboard's height below, so the form's fields stay above the
// keyboard. done() and failed() come from the form.
Flickable {
    id: flick
    required property Component form
    // What each instance of the form is made with, such as the view model it adds to.
    property var formProperties: ({})
    property bool active: false
    readonly property alias formItem: slot.item
    readonly property int margin: 16
    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0 // qmllint disable type
    signal done()
    signal failed(string message)

    contentWidth: width
    contentHeight: slot.height + margin * 2 + keyboardHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollIndicator.vertical: ScrollIndicator {}

    // A Loader hands initial properties only to a file given by URL, not to a
    // Component: the form is made here, with its required properties.
    function renewForm() {
        if (slot.item) slot.item.destroy()
        slot.item = active ? form.createObject(slot, Object.assign({ width: Qt.binding(() => slot.width) }, formProperties))
                           : null
    }
    onActiveChanged: renewForm()
    Component.onCompleted: if (active) renewForm()

    Item {
        id: slot
        property Item item: null
        x: flick.margin
        y: flick.margin
        width: flick.width - flick.margin * 2
        height: item ? item.height : 0
    }

    Connections {
        target: slot.item
        ignoreUnknownSignals: true
        function onDone() { flick.done() }
        function onFailed(message) { flick.failed(message) }
    }
}
