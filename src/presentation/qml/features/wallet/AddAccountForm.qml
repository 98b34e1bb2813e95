import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The add-account form, shown in a bottom sheet; done() closes it after a save.
ColumnLayout {
    id: form
    required property AccountsViewModel viewModel
    property bool third: false
    property string color: form.viewModel.colorChoices[0]
    readonly property alias nameField: nameField
    readonly property alias balanceField: balanceField
    signal done()

    spacing: 12

    Connections {
        target: form.viewModel
        function onAccountAdded() {
            nameField.clear()
            balanceField.clear()
            form.done()
        }
    }

    Label { text: "Agregar cuenta"; font: AppTheme.titleMedium; color: AppTheme.current.onSurface }
    LabeledTextField {
        id: nameField
        objectName: "nameField"
        label: "Nombre"
    }
    LabeledTextField {
        id: balanceField
        objectName: "balanceField"
        label: "Saldo inicial"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
    }
    SegmentedSelector {
        objectName: "ownerSelector"
        Layout.fillWidth: true
        options: ["Propia", "De terceros"]
        currentIndex: form.third ? 1 : 0
        onChosen: index => form.third = index === 1
    }
    ColorSwatchPicker {
        objectName: "colorPicker"
        Layout.fillWidth: true
        colors: form.viewModel.colorChoices
        selected: form.color
        onPicked: color => form.color = color
    }
    PrimaryButton {
        objectName: "submitButton"
        Layout.fillWidth: true
        text: "Agregar cuenta"
        onClicked: form.viewModel.addAccount(nameField.text, balanceField.text,
                                             form.third ? AccountOwner.Third : AccountOwner.Own, form.color)
    }
}
