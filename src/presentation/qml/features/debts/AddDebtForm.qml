import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The add-debt form, shown in a bottom sheet; done() closes it after a save.
ColumnLayout {
    id: form
    required property DebtsViewModel viewModel
    property bool owedByMe: true
    readonly property alias nameField: nameField
    readonly property alias counterpartField: counterpartField
    readonly property alias descriptionField: descriptionField
    readonly property alias amountField: amountField
    signal done()

    spacing: 12

    Connections {
        target: form.viewModel
        function onDebtAdded() {
            for (const field of [nameField, counterpartField, descriptionField, amountField]) field.clear()
            form.done()
        }
    }

    Label { text: "Agregar deuda"; font: AppTheme.titleMedium; color: AppTheme.current.onSurface }
    LabeledTextField { id: nameField; objectName: "nameField"; label: "Nombre" }
    LabeledTextField { id: counterpartField; objectName: "counterpartField"; label: "Deudor/acreedor" }
    LabeledTextField { id: descriptionField; objectName: "descriptionField"; label: "Descripción (opcional)" }
    LabeledTextField {
        id: amountField
        objectName: "amountField"
        label: "Monto"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
    }
    SegmentedSelector {
        objectName: "typeSelector"
        Layout.fillWidth: true
        options: ["Debo dinero", "Me deben dinero"]
        currentIndex: form.owedByMe ? 0 : 1
        onChosen: index => form.owedByMe = index === 0
    }
    PrimaryButton {
        objectName: "submitButton"
        Layout.fillWidth: true
        text: "Agregar"
        onClicked: form.viewModel.addDebt(nameField.text, counterpartField.text, descriptionField.text,
                                          amountField.text,
                                          form.owedByMe ? DebtDirection.OwedByMe : DebtDirection.OwedToMe)
    }
}
