import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// The wallet over a real ledger: the add forms in their sheets, the editors.
TestCase {
    id: testCase
    name: "WalletScreen"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component { id: walletComponent; WalletScreen { width: 420; height: 860; screenContext: testScreenContext } }

    function openSheet(view, buttonName) {
        const button = findChild(view, buttonName)
        verify(button, buttonName)
        mouseClick(button)
        tryCompare(button.sheet, "opened", true)
        return button.sheet
    }

    // Opens the "Tarjetas" tab the way a user does and returns its view.
    function showCards(screen) {
        mouseClick(findChild(screen, "cardsTab"))
        tryCompare(screen.cardsView, "visible", true)
        return screen.cardsView
    }

    function test_1_add_account_keeps_what_was_typed_until_it_is_stored() {
        const screen = createTemporaryObject(walletComponent, testCase)
        const view = screen.accountsView
        tryVerify(() => view.viewModel.state !== LedgerViewModel.Loading)
        const sheet = openSheet(view, "newAccountButton")
        const form = sheet.formItem
        form.balanceField.text = "25.5"
        mouseClick(findChild(form, "submitButton"))
        tryCompare(screen.notice, "text", "El nombre es requerido")
        verify(screen.notice.visible)
        verify(sheet.opened)
        compare(form.balanceField.text, "25.5")

        form.nameField.text = "Banco"
        mouseClick(findChild(form, "submitButton"))
        tryCompare(sheet, "visible", false)
        tryCompare(view.viewModel, "ownCount", 1)
        const list = findChild(view, "accountsList")
        tryCompare(list, "count", 1)
        compare(list.itemAtIndex(0).balanceText, "$25.50")
    }

    function test_2_balance_editor_stores_numbers_only() {
        const screen = createTemporaryObject(walletComponent, testCase)
        const view = screen.accountsView
        const list = findChild(view, "accountsList")
        tryCompare(list, "count", 1)
        const dialog = findChild(view, "amountEditDialog")

        mouseClick(findChild(findChild(list.itemAtIndex(0), "balanceRow"), "editButton"))
        tryCompare(dialog, "opened", true)
        compare(dialog.title, "Saldo")
        compare(dialog.field.text, "25.50")
        dialog.field.text = "abc"
        mouseClick(findChild(dialog.footer, "saveButton"))
        tryCompare(dialog, "visible", false)
        wait(200)
        compare(list.itemAtIndex(0).balanceText, "$25.50")

        mouseClick(findChild(findChild(list.itemAtIndex(0), "balanceRow"), "editButton"))
        tryCompare(dialog, "opened", true)
        dialog.field.text = "-20"
        mouseClick(findChild(dialog.footer, "saveButton"))
        tryVerify(() => list.itemAtIndex(0).balanceText === "$-20.00")
    }

    function test_3_add_card_refusal_keeps_the_fields() {
        const screen = createTemporaryObject(walletComponent, testCase)
        const view = showCards(screen)
        tryVerify(() => view.viewModel.state !== LedgerViewModel.Loading)
        const sheet = openSheet(view, "newCardButton")
        const form = sheet.formItem
        form.nameField.text = "Visa"
        form.limitField.text = "1000"
        form.cutoffField.text = "15"
        form.paymentField.text = "32"
        mouseClick(findChild(form, "submitButton"))
        tryCompare(screen.notice, "text", "Nombre, límite y días de corte/pago (1-31) válidos requeridos")
        verify(sheet.opened)
        compare(form.nameField.text, "Visa")
        compare(form.limitField.text, "1000")

        form.paymentField.text = "5"
        mouseClick(findChild(form, "submitButton"))
        tryCompare(sheet, "visible", false)
        const list = findChild(view, "cardsList")
        tryCompare(list, "count", 1)
    }

    function test_4_day_editor_refusal_is_a_notice() {
        const screen = createTemporaryObject(walletComponent, testCase)
        const view = showCards(screen)
        const list = findChild(view, "cardsList")
        tryCompare(list, "count", 1)
        const dialog = findChild(view, "dayEditDialog")
        mouseClick(findChild(findChild(list.itemAtIndex(0), "cutoffRow"), "editButton"))
        tryCompare(dialog, "opened", true)
        compare(dialog.field.text, "15")
        dialog.field.text = "32"
        mouseClick(findChild(dialog.footer, "saveButton"))
        tryVerify(() => screen.notice.visible && screen.notice.text !== "")
        compare(list.itemAtIndex(0).cutoffText, "Día 15")
    }

    function test_5_simulate_month_start_twice() {
        const screen = createTemporaryObject(walletComponent, testCase)
        const view = showCards(screen)
        tryVerify(() => view.viewModel.state !== LedgerViewModel.Loading)
        // Start-up already ran this month's initialisation.
        mouseClick(findChild(view, "simulateMonthButton"))
        tryCompare(screen.notice, "text",
                   "El proceso de inicio de mes ya se ejecutó este mes. Los cargos automáticos ya fueron aplicados.")
    }
}
