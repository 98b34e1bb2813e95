import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The add-card form, shown in a bottom sheet; done() closes it after a save.
ColumnLayout {
    id: form
    required property CardsViewModel viewModel
    property string color: form.viewModel.colorChoices[0]
    readonly property alias nameField: nameField
    readonly property alias limitField: limitField
    readonly property alias cutoffField: cutoffField
    readonly property alias paymentField: paymentField
    signal done()

    spacing: 12

    Connections {
        target: form.viewModel
        function onCardAdded() {
            for (const field of [nameField, limitField, cutoffField, paymentField]) field.clear()
            form.done()
        }
    }

    Label { text: "Agregar tarjeta"; font: AppTheme.titleMedium; color: AppTheme.current.onSurface }
    LabeledTextField { id: nameField; objectName: "nameField"; label: "Nombre" }
    LabeledTextField {
        id: limitField
        objectName: "limitField"
        label: "Límite"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        LabeledTextField {
            id: cutoffField
            objectName: "cutoffField"
            label: "Día de corte"
            inputMethodHints: Qt.ImhDigitsOnly
        }
        LabeledTextField {
            id: paymentField
            objectName: "paymentField"
            label: "Día de pago"
            inputMethodHints: Qt.ImhDigitsOnly
        }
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
        text: "Agregar tarjeta"
        onClicked: form.viewModel.addCard(nameField.text, limitField.text, cutoffField.text, paymentField.text, form.color)
    }
}
