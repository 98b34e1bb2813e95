import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// The recurring charges over a real ledger: the add form, the question after
// adding, and the instalment history.
TestCase {
    id: testCase
    name: "RecurringCharges"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component { id: recurringComponent; RecurringChargesView { width: 420; height: 860; screenContext: testScreenContext } }
    Component { id: walletComponent; WalletScreen { width: 420; height: 860; screenContext: testScreenContext } }
    Component { id: historyComponent; InstallmentHistoryView { width: 420; height: 860; screenContext: testScreenContext } }

    function openForm(screen) {
        const button = findChild(screen, "newChargeButton")
        mouseClick(button)
        tryCompare(button.sheet, "opened", true)
        return button.sheet
    }

    function test_1_add_fixed_charge_and_post_it_now() {
        const wallet = createTemporaryObject(walletComponent, testCase)
        tryVerify(() => wallet.cardsView.viewModel.state !== LedgerViewModel.Loading)
        wallet.cardsView.viewModel.addCard("Visa", "1000", "15", "5", "#00d4a8")
        tryCompare(findChild(wallet.cardsView, "cardsList"), "count", 1)

        const screen = createTemporaryObject(recurringComponent, testCase)
        tryVerify(() => screen.viewModel.state !== LedgerViewModel.Loading)
        compare(findChild(screen, "emptyCharges").visible, true)
        const sheet = openForm(screen)
        const form = sheet.formItem
        form.descriptionField.text = "Netflix"
        form.amountField.text = "12.99"
        form.card = "Visa"
        mouseClick(findChild(form, "submitButton"))
        tryCompare(screen.notice, "text", "Selecciona una categoría")
        verify(sheet.opened)
        compare(form.descriptionField.text, "Netflix")

        form.category = "entertainment"
        mouseClick(findChild(form, "submitButton"))
        tryCompare(screen.postNowDialog, "opened", true)
        compare(screen.postNowDialog.title, "¿Registrar el cargo de este mes?")
        tryCompare(sheet, "visible", false)
        mouseClick(findChild(screen.postNowDialog.footer, "postNowButton"))
        tryVerify(() => wallet.cardsView.viewModel.cards.get(0).spentText === "$12.99")
        tryCompare(findChild(screen, "chargesList"), "count", 1)
    }

    function test_2_a_plan_with_instalments_paid_asks_nothing() {
        const screen = createTemporaryObject(recurringComponent, testCase)
        tryVerify(() => screen.viewModel.state !== LedgerViewModel.Loading)
        const sheet = openForm(screen)
        const form = sheet.formItem
        mouseClick(findChild(findChild(form, "typeSelector"), "segment_1"))
        verify(!findChild(form, "frequencyBox").visible)
        form.descriptionField.text = "Laptop"
        form.amountField.text = "50"
        form.totalField.text = "2"
        form.paidField.text = "1"
        form.category = "shopping"
        form.card = "Visa"
        form.automaticBox.checked = false
        mouseClick(findChild(form, "submitButton"))
        tryCompare(sheet, "visible", false)
        wait(100)
        verify(!screen.postNowDialog.opened)
        const list = findChild(screen, "chargesList")
        tryCompare(list, "count", 2)
        const apply = findChild(list.itemAtIndex(1), "applyNowButton")
        verify(apply.visible)
        verify(!findChild(list.itemAtIndex(0), "applyNowButton").visible)

        // Its last instalment archives it into the history.
        mouseClick(apply)
        tryCompare(list, "count", 1)
        const history = createTemporaryObject(historyComponent, testCase)
        tryCompare(history.viewModel.entries, "count", 1)
        compare(history.viewModel.entries.get(0).title, "✅ Laptop")
    }
}
