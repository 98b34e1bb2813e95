import QtQuick
import QtQuick.Controls
import Lumarest

// Asks before a swiped row is deleted; closing it any other way answers no.
ModalDialog {
    id: dialog
    property var row: null
    signal answered(var row, bool yes)

    function ask(swipedRow) {
        row = swipedRow
        open()
    }

    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 320, 400)
    title: "¿Eliminar movimiento?"

    Label {
        width: parent.width
        wrapMode: Text.Wrap
        text: "Se revertirá el efecto sobre cuentas/tarjetas/deudas asociadas."
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelDelete"
            text: "Cancelar"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable type
        }
        DestructiveButton {
            objectName: "confirmDelete"
            text: "Eliminar"
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole // qmllint disable type
        }
    }

    onAccepted: answer(true)
    onRejected: answer(false)
    onClosed: answer(false)  // any other way out; after an answer the row is already cleared

    function answer(yes) {
        if (!row) return
        const answeredRow = row
        row = null
        answered(answeredRow, yes)
    }
}
