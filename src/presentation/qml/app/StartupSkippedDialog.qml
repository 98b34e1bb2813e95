import QtQuick
import QtQuick.Controls
import Lumarest

// Says what start-up had to leave undone, once, so that a charge that was not
// posted (a rent payment, a subscription) is never silent.
ModalDialog {
    id: dialog
    property var lines: []

    objectName: "startupSkippedDialog"
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 320, 440)
    title: "Inicio de mes incompleto"

    Column {
        width: parent.width
        spacing: 8

        Label {
            width: parent.width
            wrapMode: Text.Wrap
            text: "Esto no se pudo aplicar al iniciar. Un cargo omitido no se vuelve a intentar este mes: puedes registrarlo a mano."
        }
        Repeater {
            model: dialog.lines
            Label {
                required property string modelData
                width: parent.width
                wrapMode: Text.Wrap
                text: "• " + modelData
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "startupSkippedOk"
            text: "Entendido"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole // qmllint disable type
        }
    }
}
