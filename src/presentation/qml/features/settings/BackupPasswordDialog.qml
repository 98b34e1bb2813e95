import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// Asks for the backup password. ask() opens it; "Confirmar" hands the text,
// exactly as typed, to the callback. "Cancelar", closing it any other way or
// an empty text count as cancelled: the callback is not called.
ModalDialog {
    id: dialog
    property bool withWarning: false
    property var confirmCallback: null
    readonly property alias passwordField: passwordField
    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0 // qmllint disable type

    // The warning line is shown on a device that never made a backup.
    function ask(warning, confirm) {
        withWarning = warning
        passwordField.text = ""
        confirmCallback = confirm
        open()
    }

    objectName: "backupPasswordDialog"
    title: "Contraseña de backup"
    width: parent ? Math.min(parent.width - 48, 400) : 320
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? Math.max(16, Math.min((parent.height - height) / 2, parent.height - keyboardHeight - height - 16)) : 0

    onOpened: passwordField.input.forceActiveFocus()
    onClosed: {
        confirmCallback = null
        passwordField.text = ""
    }

    ColumnLayout {
        width: parent.width
        spacing: 12
        Label {
            objectName: "passwordWarning"
            Layout.fillWidth: true
            visible: dialog.withWarning
            text: "Guarda esta contraseña en un lugar seguro, no hay forma de recuperarla si la olvidas"
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.current.onSurfaceVariant
        }
        LabeledTextField {
            id: passwordField
            objectName: "passwordField"
            label: "Contraseña"
            input.echoMode: TextInput.Password
            input.passwordCharacter: "•"
        }
        Connections {
            target: passwordField.input
            function onAccepted() { dialog.accept() }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelPassword"
            text: "Cancelar"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable type
        }
        Button {
            objectName: "confirmPassword"
            text: "Confirmar"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole // qmllint disable type
        }
    }

    onAccepted: {
        const confirm = confirmCallback
        const password = passwordField.text
        confirmCallback = null
        if (confirm && password !== "") confirm(password)
    }
}
