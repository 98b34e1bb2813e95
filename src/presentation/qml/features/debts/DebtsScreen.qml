import QtQuick
// For the back action's StackView alone, which qmllint 6.4 does not count as a use when reached through an id.
import QtQuick.Controls // qmllint disable unused-imports
import Lumarest

// Money owed by and to the user: the two pending totals, the active or closed
// debts, and the add-debt form.
ReadablePage {
    id: screen
    property ScreenContext screenContext: null
    readonly property alias viewModel: vm
    readonly property alias notice: notice

    title: "Deudas"
    header: ScreenAppBar {
        title: "Deudas"
        onBackRequested: screen.StackView.view.pop()
    }

    DebtsViewModel {
        id: vm
        context: screen.screenContext
        onNotice: text => notice.show(text)
    }

    AmountEditDialog { id: amountDialog }

    LoadStateView {
        anchors.fill: parent
        viewModel: vm
    }

    DebtsList {
        objectName: "debtsList"
        anchors.fill: parent
        visible: vm.state === LedgerViewModel.Ready
        viewModel: vm
        onAmountEditRequested: (debtId, amount) =>
            amountDialog.edit("Saldo pendiente", amount, text => vm.editAmount(debtId, text))
    }

    TransientNotice { id: notice }
}
