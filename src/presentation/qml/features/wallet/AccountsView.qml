import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// Components declared inline here (list headers and footers, dialogs, pages)
// reach this file's ids. Qt 6.4 cannot create them as bound components where
// they are used, so qmllint's unqualified-access check is off for this file.
// qmllint disable unqualified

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

    ListView {
        id: list
        objectName: "accountsList"
        anchors.fill: parent
        visible: vm.state === LedgerViewModel.Ready
        topMargin: 8
        bottomMargin: 8 + SizeClass.addButtonClearance(Window.width)
        spacing: 12
        model: vm.accounts

        header: ColumnLayout {
            width: list.width
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 8
                Label { Layout.fillWidth: true; text: "Cuentas"; font: AppTheme.titleLarge; color: AppTheme.current.onSurface }
                QuickAddButton {
                    id: addButton
                    objectName: "newAccountButton"
                    label: "Nueva cuenta"
                    form: Component {
                        AddAccountForm {
                            viewModel: vm
                        }
                    }
                }
            }
            SegmentedSelector {
                objectName: "ownerFilter"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 4
                options: ["Propias (" + vm.ownCount + ")", "Terceras (" + vm.thirdCount + ")"]
                currentIndex: vm.showThird ? 1 : 0
                onChosen: index => vm.showThird = index === 1
            }
            Label {
                objectName: "emptyAccounts"
                Layout.leftMargin: 16
                visible: list.count === 0
                text: "Sin cuentas en esta categoría."
                color: AppTheme.current.onSurfaceVariant
            }
        }

        delegate: AccountTile {
            id: accountTile
            x: 16
            width: list.width - 32
            onBalanceEditRequested: amountDialog.edit("Saldo", accountTile.balanceEdit,
                                                      text => vm.editBalance(accountTile.accountId, text))
            onOwnerChosen: third => vm.setOwner(accountTile.accountId, third)
            onRemoveRequested: vm.removeAccount(accountTile.accountId)
        }
    }
}
