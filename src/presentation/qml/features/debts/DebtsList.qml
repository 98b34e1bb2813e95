import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The debts shown: the two pending totals, the status filter, the add-debt
// form, then one tile a debt. The list makes its header and tiles apart from
// this file's ids, so they reach it as ListView.view.
ListView {
    required property DebtsViewModel viewModel
    signal amountEditRequested(string debtId, string amount)

    topMargin: 12
    bottomMargin: 24
    spacing: 12
    model: viewModel.debts

    header: ColumnLayout {
        id: heading
        readonly property DebtsList debts: ListView.view as DebtsList
        x: 16
        width: debts.width - 32
        spacing: 12
        RowLayout {
            objectName: "summaryCards"
            visible: heading.debts.viewModel.hasDebts
            Layout.fillWidth: true
            spacing: 12
            DebtSummaryCard {
                objectName: "owedByMeCard"
                caption: "Debo"
                amount: heading.debts.viewModel.owedByMeText
                tint: AppTheme.current.debt
            }
            DebtSummaryCard {
                objectName: "owedToMeCard"
                caption: "Me deben"
                amount: heading.debts.viewModel.owedToMeText
                tint: AppTheme.current.income
            }
        }
        SegmentedSelector {
            objectName: "statusFilter"
            Layout.fillWidth: true
            options: ["Activas", "Cerradas"]
            currentIndex: heading.debts.viewModel.showClosed ? 1 : 0
            onChosen: index => heading.debts.viewModel.showClosed = index === 1
        }
        QuickAddButton {
            objectName: "newDebtButton"
            label: "Registrar deuda"
            form: Component { AddDebtForm {} }
            formProperties: ({ viewModel: heading.debts.viewModel })
        }
        Label {
            objectName: "emptyDebts"
            visible: heading.debts.count === 0
            text: heading.debts.viewModel.emptyText
            color: AppTheme.current.onSurfaceVariant
        }
    }

    delegate: DebtTile {
        id: tile
        readonly property DebtsList debts: ListView.view as DebtsList
        viewModel: debts.viewModel
        x: 16
        width: debts.width - 32
        onAmountEditRequested: debts.amountEditRequested(tile.debtId, tile.amountEdit)
    }
}
