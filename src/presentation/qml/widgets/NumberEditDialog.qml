import QtQuick
import QtQuick.Controls
import Lumarest

// A small dialog editing one number: its title, a focused field holding the
// current value, "Cancelar" and "Guardar". edit() opens it; "Guardar" hands the
// typed text to the callback, which decides whether it is a number to store.
// It stays above the on-screen keyboard.
ModalDialog {
    id: dialog
    property alias field: field
    property int inputHints: Qt.ImhFormattedNumbersOnly
    property var saveCallback: null
    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0 // qmllint disable type

    // Opens the dialog titled `title` on `value`; `save(text)` runs on "Guardar".
    function edit(title, value, save) {
        dialog.title = title
        field.text = value
        saveCallback = save
        open()
    }

    width: parent ? Math.min(parent.width - 48, 360) : 300
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? Math.max(16, Math.min((parent.height - height) / 2, parent.height - keyboardHeight - height - 16)) : 0
    focus: true

    onOpened: {
        field.forceActiveFocus()
        field.selectAll()
    }

    OutlinedTextField {
        id: field
        objectName: "editField"
        width: parent.width
        inputMethodHints: dialog.inputHints
        onAccepted: saveButton.clicked()
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelButton"
            text: "Cancelar"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable type
        }
        Button {
            id: saveButton
            objectName: "saveButton"
            text: "Guardar"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole // qmllint disable type
        }
    }

    onAccepted: {
        const save = saveCallback
        saveCallback = null
        if (save) save(field.text)
    }
}
