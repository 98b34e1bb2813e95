import QtQuick
import QtQuick.Controls
import Lumarest

// Asks before an operation that cannot be undone (its button is destructive). ask() opens it; only the
// confirming button runs the callback, closing it any other way answers no.
ModalDialog {
    id: dialog
    property alias text: message.text
    property alias confirmLabel: confirmButton.text
    property var confirmCallback: null

    function ask(title, text, confirmLabel, confirm) {
        dialog.title = title
        dialog.text = text
        dialog.confirmLabel = confirmLabel
        confirmCallback = confirm
        open()
    }

    objectName: "confirmationDialog"
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 320, 400)

    onClosed: confirmCallback = null

    Label {
        id: message
        objectName: "confirmationText"
        width: parent.width
        wrapMode: Text.Wrap
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelConfirmation"
            text: "Cancelar"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable type
        }
        DestructiveButton {
            id: confirmButton
            objectName: "confirmConfirmation"
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole // qmllint disable type
        }
    }

    onAccepted: {
        const confirm = confirmCallback
        confirmCallback = null
        if (confirm) confirm()
    }
}
