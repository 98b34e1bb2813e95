import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The accounts of the chosen owner type: the heading with the add-account form
// and the owner filter, then one tile an account. The list makes its header and
// tiles apart from this file's ids, so they reach it as ListView.view.
ListView {
    required property AccountsViewModel viewModel
    signal balanceEditRequested(string accountId, string balance)

    topMargin: 8
    bottomMargin: 8 + SizeClass.addButtonClearance(Window.width)
    spacing: 12
    model: viewModel.accounts

    header: ColumnLayout {
        id: heading
        readonly property AccountsList accounts: ListView.view as AccountsList
        width: accounts.width
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 8
            Label { Layout.fillWidth: true; text: "Cuentas"; font: AppTheme.titleLarge; color: AppTheme.current.onSurface }
            QuickAddButton {
                objectName: "newAccountButton"
                label: "Nueva cuenta"
                form: Component { AddAccountForm {} }
                formProperties: ({ viewModel: heading.accounts.viewModel })
            }
        }
        SegmentedSelector {
            objectName: "ownerFilter"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 4
            options: ["Propias (" + heading.accounts.viewModel.ownCount + ")",
                      "Terceras (" + heading.accounts.viewModel.thirdCount + ")"]
            currentIndex: heading.accounts.viewModel.showThird ? 1 : 0
            onChosen: index => heading.accounts.viewModel.showThird = index === 1
        }
        Label {
            objectName: "emptyAccounts"
            Layout.leftMargin: 16
            visible: heading.accounts.count === 0
            text: "Sin cuentas en esta categoría."
            color: AppTheme.current.onSurfaceVariant
        }
    }

    delegate: AccountTile {
        id: tile
        readonly property AccountsList accounts: ListView.view as AccountsList
        x: 16
        width: accounts.width - 32
        onBalanceEditRequested: accounts.balanceEditRequested(tile.accountId, tile.balanceEdit)
        onOwnerChosen: third => accounts.viewModel.setOwner(tile.accountId, third ? AccountOwner.Third : AccountOwner.Own)
        onRemoveRequested: accounts.viewModel.removeAccount(tile.accountId)
    }
}
