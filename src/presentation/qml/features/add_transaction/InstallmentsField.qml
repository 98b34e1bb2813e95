import QtQuick
import QtQuick.Layouts
import Lumarest

// The number of monthly instalments of a card charge; empty or 1 is one payment.
ColumnLayout {
    id: field
    required property AddTransactionViewModel viewModel
    spacing: 2

    TermWithTooltip {
        term: "Cuotas (1 = pago único)"
        explanation: "Divide el monto total en pagos mensuales iguales"
        font: AppTheme.labelMedium
        color: AppTheme.current.onSurfaceVariant  // as the other fields' captions
    }
    OutlinedTextField {
        objectName: "installmentsField"
        Layout.fillWidth: true
        text: field.viewModel.installments
        inputMethodHints: Qt.ImhDigitsOnly
        onTextEdited: field.viewModel.installments = text
    }
}
