import QtQuick
import Lumarest

// The accounts of the chosen owner type, with the add-account form.
Item {
    id: view
    required property ScreenContext screenContext
    readonly property alias viewModel: vm
    signal noticeRequested(string text)

    AccountsViewModel {
        id: vm
        context: view.screenContext
        onNotice: text => view.noticeRequested(text)
    }

    AmountEditDialog { id: amountDialog }

    LoadStateView {
        anchors.fill: parent
        viewModel: vm
    }

    AccountsList {
        objectName: "accountsList"
        anchors.fill: parent
        visible: vm.state === LedgerViewModel.Ready
        viewModel: vm
        onBalanceEditRequested: (accountId, balance) =>
            amountDialog.edit("Saldo", balance, text => vm.editBalance(accountId, text))
    }
}
