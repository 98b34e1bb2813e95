import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// The debts screen over a real ledger: the add form and the pay panel.
TestCase {
    id: testCase
    name: "DebtsScreen"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component { id: debtsComponent; DebtsScreen { width: 420; height: 860; screenContext: testScreenContext } }
    Component { id: walletComponent; WalletScreen { width: 420; height: 860; screenContext: testScreenContext } }

    function test_1_add_debt_refused_amount_keeps_the_form() {
        const screen = createTemporaryObject(debtsComponent, testCase)
        tryVerify(() => screen.viewModel.state !== LedgerViewModel.Loading)
        verify(!findChild(screen, "summaryCards").visible)
        compare(findChild(screen, "emptyDebts").text, "Sin deudas activas")

        const button = findChild(screen, "newDebtButton")
        mouseClick(button)
        tryCompare(button.sheet, "opened", true)
        const form = button.sheet.formItem
        form.nameField.text = "Préstamo"
        form.counterpartField.text = "Ana"
        form.amountField.text = "abc"
        mouseClick(findChild(form, "submitButton"))
        tryVerify(() => screen.notice.visible && screen.notice.text !== "")
        verify(button.sheet.opened)
        compare(form.nameField.text, "Préstamo")
        compare(form.counterpartField.text, "Ana")

        form.amountField.text = "100"
        mouseClick(findChild(form, "submitButton"))
        tryCompare(button.sheet, "visible", false)
        tryCompare(findChild(screen, "debtsList"), "count", 1)
        verify(findChild(screen, "summaryCards").visible)
        compare(findChild(findChild(screen, "owedByMeCard"), "amount").text, "$100.00")
    }

    // Picks entry `index` of a drop-down through its popup, as the user does.
    function choose(comboBox, index) {
        mouseClick(comboBox)
        tryCompare(comboBox.popup, "opened", true)
        mouseClick(comboBox.popup.contentItem.itemAtIndex(index))
        tryCompare(comboBox.popup, "visible", false)
    }

    // The account list arrives, and changes, after the tile is built: the
    // drop-down shows exactly the chosen account, and nothing before a choice.
    function test_2_pay_panel() {
        const wallet = createTemporaryObject(walletComponent, testCase)
        const accounts = wallet.accountsView.viewModel
        tryVerify(() => accounts.state !== LedgerViewModel.Loading)
        accounts.addAccount("Banco", "50", AccountOwner.Own, "#10b981")
        tryCompare(accounts, "ownCount", 1)

        const screen = createTemporaryObject(debtsComponent, testCase)
        const list = findChild(screen, "debtsList")
        tryCompare(list, "count", 1)
        const tile = list.itemAtIndex(0)
        const settle = findChild(tile, "settleButton")
        compare(settle.text, "💸 Registrar pago")
        mouseClick(settle)
        verify(findChild(tile, "settlePanel").visible)
        const accountBox = findChild(findChild(tile, "accountBox"), "comboBox")

        tryCompare(screen.viewModel, "accountNames", ["Banco"])
        compare(accountBox.displayText, "Ninguna")
        tile.panelAmountField.text = "30"
        mouseClick(findChild(tile, "confirmPanelButton"))
        tryCompare(screen.notice, "text", "Cuenta y monto válidos requeridos")
        verify(tile.panelOpen)
        compare(tile.panelAmountField.text, "30")

        accounts.addAccount("Caja", "10", AccountOwner.Own, "#10b981")
        tryCompare(screen.viewModel, "accountNames", ["Banco", "Caja"])
        compare(accountBox.currentIndex, -1)
        compare(accountBox.displayText, "Ninguna")

        choose(accountBox, 1)
        compare(tile.panelAccount, "Caja")
        accounts.addAccount("Ahorros", "0", AccountOwner.Own, "#10b981")
        tryCompare(screen.viewModel, "accountNames", ["Banco", "Caja", "Ahorros"])
        compare(accountBox.displayText, "Caja")
        compare(tile.panelAccount, "Caja")

        mouseClick(findChild(tile, "confirmPanelButton"))
        tryVerify(() => screen.notice.text !== "Cuenta y monto válidos requeridos")
        verify(tile.panelOpen)

        choose(accountBox, 0)
        compare(accountBox.displayText, "Banco")
        mouseClick(findChild(tile, "confirmPanelButton"))
        tryVerify(() => list.itemAtIndex(0) && list.itemAtIndex(0).amountText === "$70.00")
        verify(!list.itemAtIndex(0).panelOpen)
    }

    function test_3_cancel_forgets_the_panel() {
        const screen = createTemporaryObject(debtsComponent, testCase)
        const list = findChild(screen, "debtsList")
        tryCompare(list, "count", 1)
        const tile = list.itemAtIndex(0)
        mouseClick(findChild(tile, "settleButton"))
        tile.panelAccount = "Banco"
        tile.panelAmountField.text = "10"
        mouseClick(findChild(tile, "cancelPanelButton"))
        verify(!findChild(tile, "settlePanel").visible)
        compare(tile.panelAccount, "")
        compare(tile.panelAmountField.text, "")
    }
}
