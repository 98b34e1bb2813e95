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
        tryCompare(screen.viewModel, "loading", false)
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

    function test_2_pay_panel() {
        const wallet = createTemporaryObject(walletComponent, testCase)
        tryCompare(wallet.accountsView.viewModel, "loading", false)
        wallet.accountsView.viewModel.addAccount("Banco", "50", false, "#10b981")
        tryCompare(wallet.accountsView.viewModel, "ownCount", 1)

        const screen = createTemporaryObject(debtsComponent, testCase)
        const list = findChild(screen, "debtsList")
        tryCompare(list, "count", 1)
        const tile = list.itemAtIndex(0)
        const settle = findChild(tile, "settleButton")
        compare(settle.text, "💸 Registrar pago")
        mouseClick(settle)
        verify(findChild(tile, "settlePanel").visible)

        tile.panelAmountField.text = "30"
        mouseClick(findChild(tile, "confirmPanelButton"))
        tryCompare(screen.notice, "text", "Cuenta y monto válidos requeridos")
        verify(tile.panelOpen)
        compare(tile.panelAmountField.text, "30")

        tryCompare(screen.viewModel, "accountNames", ["Banco"])
        tile.panelAccount = "Banco"
        tile.panelAmountField.text = "60"
        mouseClick(findChild(tile, "confirmPanelButton"))
        tryVerify(() => screen.notice.text !== "Cuenta y monto válidos requeridos")
        verify(tile.panelOpen)

        tile.panelAmountField.text = "30"
        mouseClick(findChild(tile, "confirmPanelButton"))
        tryVerify(() => list.itemAtIndex(0) && list.itemAtIndex(0).debt.amountText === "$70.00")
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
