import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The monthly spending budget that the dashboard measures.
ReadablePage {
    id: screen
    property ScreenContext screenContext: null
    readonly property alias viewModel: vm
    readonly property alias amountField: amountField
    readonly property alias notice: notice

    title: "Presupuesto"
    header: ScreenAppBar {
        title: "Presupuesto"
        onBackRequested: screen.StackView.view.pop()
    }

    BudgetViewModel {
        id: vm
        context: screen.screenContext
        onNotice: text => notice.show(text)
        // Filled once per opening; what the user types afterwards stays.
        onStoredBudgetRead: amountField.text = storedBudget
    }

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        spacing: 16
        Label {
            Layout.fillWidth: true
            text: "Presupuesto mensual de gastos"
            font: AppTheme.titleMedium
            wrapMode: Text.Wrap
            color: AppTheme.current.onSurface
        }
        LabeledTextField {
            id: amountField
            objectName: "budgetField"
            label: "Monto mensual"
            inputMethodHints: Qt.ImhFormattedNumbersOnly
        }
        PrimaryButton {
            objectName: "saveBudgetButton"
            Layout.fillWidth: true
            text: "Guardar presupuesto"
            onClicked: vm.save(amountField.text)
        }
    }

    TransientNotice { id: notice }
}
