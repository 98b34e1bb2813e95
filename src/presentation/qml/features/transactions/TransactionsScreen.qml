import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The transactions tab: every transaction, newest first, narrowed to one
// account or card; a row swiped to the left asks to be deleted.
ReadablePage {
    id: page
    property ScreenContext screenContext: null
    readonly property alias viewModel: vm
    readonly property alias list: list
    readonly property alias deleteDialog: deleteDialog
    readonly property alias notice: notice

    title: "Movimientos"
    background: null

    TransactionsViewModel {
        id: vm
        context: page.screenContext
        onNotice: message => notice.show(message)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 8
        spacing: 8

        OriginFilterBox {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            viewModel: vm
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            LoadStateView {
                anchors.fill: parent
                viewModel: vm
            }
            Label {
                objectName: "emptyText"
                anchors.centerIn: parent
                visible: vm.state === LedgerViewModel.Ready && list.count === 0
                text: "Sin transacciones para este filtro."
                color: AppTheme.current.onSurfaceVariant
            }

            ListView {
                id: list
                objectName: "transactionList"
                anchors.fill: parent
                visible: vm.state === LedgerViewModel.Ready
                clip: true
                model: vm.model
                reuseItems: true
                bottomMargin: page.addButtonClearance
                ScrollIndicator.vertical: ScrollIndicator {}
                delegate: TransactionRow {
                    width: ListView.view.width
                    onDeleteRequested: row => deleteDialog.ask(row)
                }
            }
        }
    }

    DeleteTransactionDialog {
        id: deleteDialog
        onAnswered: (row, yes) => {
            if (yes) vm.deleteTransaction(row.transactionId)
            row.swipe.close()
        }
    }

    TransientNotice { id: notice }
}
