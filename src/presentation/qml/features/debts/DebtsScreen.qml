import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// Components declared inline here (list headers and footers, dialogs, pages)
// reach this file's ids. Qt 6.4 cannot create them as bound components where
// they are used, so qmllint's unqualified-access check is off for this file.
// qmllint disable unqualified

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

    ListView {
        id: list
        objectName: "debtsList"
        anchors.fill: parent
        visible: vm.state === LedgerViewModel.Ready
        topMargin: 12
        bottomMargin: 24
        spacing: 12
        model: vm.debts

        header: ColumnLayout {
            x: 16
            width: list.width - 32
            spacing: 12
            RowLayout {
                objectName: "summaryCards"
                visible: vm.hasDebts
                Layout.fillWidth: true
                spacing: 12
                DebtSummaryCard { objectName: "owedByMeCard"; caption: "Debo"; amount: vm.owedByMeText; tint: AppTheme.current.debt }
                DebtSummaryCard { objectName: "owedToMeCard"; caption: "Me deben"; amount: vm.owedToMeText; tint: AppTheme.current.income }
            }
            SegmentedSelector {
                objectName: "statusFilter"
                Layout.fillWidth: true
                options: ["Activas", "Cerradas"]
                currentIndex: vm.showClosed ? 1 : 0
                onChosen: index => vm.showClosed = index === 1
            }
            QuickAddButton {
                id: addButton
                objectName: "newDebtButton"
                label: "Registrar deuda"
                form: Component { AddDebtForm { viewModel: vm } }
            }
            Label {
                objectName: "emptyDebts"
                visible: list.count === 0
                text: vm.emptyText
                color: AppTheme.current.onSurfaceVariant
            }
        }

        delegate: DebtTile {
            id: debtTile
            viewModel: vm
            x: 16
            width: list.width - 32
            onAmountEditRequested: amountDialog.edit("Saldo pendiente", debtTile.amountEdit,
                                                     text => vm.editAmount(debtTile.debtId, text))
        }
    }

    TransientNotice { id: notice }
}
