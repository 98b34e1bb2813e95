import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The add-recurring-charge form, shown in a bottom sheet. A refusal keeps it
// open with everything typed; done() closes it once the charge is stored.
ColumnLayout {
    id: form
    required property RecurringChargesViewModel viewModel
    required property ScreenContext screenContext
    property bool installment: false
    property string category: ""
    property int frequency: 0
    property string card: ""
    property string account: ""
    readonly property alias descriptionField: descriptionField
    readonly property alias amountField: amountField
    readonly property alias totalField: totalField
    readonly property alias paidField: paidField
    readonly property alias automaticBox: automaticBox
    signal done()
    signal failed(string message)

    spacing: 10

    Connections {
        target: form.viewModel
        function onChargeAdded() {
            for (const field of [descriptionField, amountField, totalField, paidField]) field.clear()
            form.done()
        }
    }

    Label { text: "Agregar cargo recurrente"; font: AppTheme.titleMedium; color: AppTheme.current.onSurface }
    Label { text: "Tipo"; font: AppTheme.labelMedium; color: AppTheme.current.onSurfaceVariant }
    SegmentedSelector {
        objectName: "typeSelector"
        Layout.fillWidth: true
        options: ["Fijo", "Cuotas"]
        currentIndex: form.installment ? 1 : 0
        onChosen: index => form.installment = index === 1
    }
    LabeledTextField { id: descriptionField; objectName: "descriptionField"; label: "Descripción" }
    CategoryDropdownField {
        objectName: "categoryField"
        Layout.fillWidth: true
        screenContext: form.screenContext
        selectedKey: form.category
        onSelected: key => form.category = key
        onFailed: message => form.failed(message)
    }
    LabeledTextField {
        id: amountField
        objectName: "amountField"
        label: "Monto mensual"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
    }
    LabeledComboBox {
        objectName: "frequencyBox"
        visible: !form.installment
        label: "Periodicidad"
        clearable: false
        choices: ["Mensual", "Trimestral", "Semestral", "Anual"]
        chosenIndex: form.frequency
        onChosen: index => form.frequency = index
    }
    RowLayout {
        Layout.fillWidth: true
        visible: form.installment
        spacing: 12
        LabeledTextField {
            id: totalField
            objectName: "totalField"
            label: "Total de cuotas"
            inputMethodHints: Qt.ImhDigitsOnly
        }
        LabeledTextField {
            id: paidField
            objectName: "paidField"
            label: "Cuotas ya pagadas"
            inputMethodHints: Qt.ImhDigitsOnly
        }
    }
    LabeledComboBox {
        objectName: "cardBox"
        label: "Tarjeta"
        choices: form.viewModel.cardNames
        chosenIndex: form.viewModel.cardNames.indexOf(form.card) // qmllint disable type
        onChosen: index => form.card = form.viewModel.cardNames[index]
        onCleared: form.card = ""
    }
    LabeledComboBox {
        objectName: "accountBox"
        visible: !form.installment
        label: "Cuenta"
        choices: form.viewModel.accountNames
        chosenIndex: form.viewModel.accountNames.indexOf(form.account) // qmllint disable type
        onChosen: index => form.account = form.viewModel.accountNames[index]
        onCleared: form.account = ""
    }
    CheckBox { id: automaticBox; objectName: "automaticBox"; text: "Automático"; checked: true }
    PrimaryButton {
        objectName: "submitButton"
        Layout.fillWidth: true
        text: "Agregar"
        onClicked: form.viewModel.addCharge(form.installment ? ChargeKind.Installment : ChargeKind.Fixed,
                                            descriptionField.text, form.category, amountField.text,
                                            form.frequency, totalField.text, paidField.text, form.card, form.account,
                                            automaticBox.checked ? ChargeMode.Automatic : ChargeMode.Manual)
    }
}
