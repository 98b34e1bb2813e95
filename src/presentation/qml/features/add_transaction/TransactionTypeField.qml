pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The kind of movement; card charges and transfers explain themselves in a tooltip.
ColumnLayout {
    id: field
    required property AddTransactionViewModel viewModel
    spacing: 2

    readonly property var types: [
        { text: "Gasto", value: AddTransactionViewModel.Expense, explanation: "" },
        { text: "Ingreso", value: AddTransactionViewModel.Income, explanation: "" },
        { text: "Cargo tarjeta", value: AddTransactionViewModel.CreditCharge,
          explanation: "Un gasto pagado con tarjeta de crédito, se refleja en tu próximo pago" },
        { text: "Pago tarjeta", value: AddTransactionViewModel.CreditPayment, explanation: "" },
        { text: "Transferencia", value: AddTransactionViewModel.Transfer,
          explanation: "Mueve dinero entre dos de tus cuentas, no afecta tu balance total" }
    ]

    Label { text: "Tipo"; font: AppTheme.labelMedium; color: AppTheme.current.onSurfaceVariant }
    OutlinedComboBox {
        id: box
        objectName: "typeField"
        Layout.fillWidth: true
        model: field.types
        textRole: "text"
        valueRole: "value"
        currentIndex: field.types.findIndex(t => t.value === field.viewModel.type)
        onActivated: index => field.viewModel.type = field.types[index].value
        delegate: ItemDelegate {
            id: entry
            required property var modelData
            required property int index
            objectName: "type_" + entry.modelData.text
            width: ListView.view ? ListView.view.width : implicitWidth
            highlighted: box.highlightedIndex === entry.index
            readonly property Component plainTerm: Label { text: entry.modelData.text }
            readonly property Component explainedTerm: TermWithTooltip {
                term: entry.modelData.text
                explanation: entry.modelData.explanation
            }
            contentItem: Loader {
                sourceComponent: entry.modelData.explanation === "" ? entry.plainTerm : entry.explainedTerm
            }
        }
    }
}
