import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// The add-transaction form over a real ledger: the fields of each type,
// saving, its notices, the date picker and inline category creation.
TestCase {
    id: testCase
    name: "AddTransactionScreen"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component {
        id: screen
        AddTransactionScreen { width: 420; height: 860; screenContext: testLedger.context }
    }

    function init() {
        testLedger.reset()
        testLedger.addAccount("Banco", 1000)
        testLedger.addAccount("Ahorro", 0)
        testLedger.addCard("Visa", 2000, 0, 0)
    }

    function field(page, name) { return findChild(page, name) }

    function typeAmount(page, text) {
        const input = field(page, "amountField").input
        input.forceActiveFocus()
        input.selectAll()
        keySequence(StandardKey.Delete)
        for (const c of text) keyClick(c)
    }

    function choose(selector, name) {
        const index = selector.names.indexOf(name)
        verify(index >= 0, name)
        selector.box.activated(index)
    }

    function test_fields_of_each_type_data() {
        return [
            { tag: "Gasto", type: AddTransactionViewModel.Expense, shown: ["categoryField", "accountField"], hidden: ["cardField", "fromAccountField"] },
            { tag: "Ingreso", type: AddTransactionViewModel.Income, shown: ["categoryField", "accountField"], hidden: ["cardField"] },
            { tag: "Cargo tarjeta", type: AddTransactionViewModel.CreditCharge, shown: ["cardField", "installmentsField"], hidden: ["accountField"] },
            { tag: "Pago tarjeta", type: AddTransactionViewModel.CreditPayment, shown: ["cardField", "accountField"], hidden: ["installmentsField"] },
            { tag: "Transferencia", type: AddTransactionViewModel.Transfer, shown: ["fromAccountField", "toAccountField"], hidden: ["categoryField", "accountField", "cardField"] }
        ]
    }
    function test_fields_of_each_type(data) {
        const page = createTemporaryObject(screen, testCase)
        const typeBox = field(page, "typeField")
        typeBox.activated(typeBox.indexOfValue(data.type))
        compare(page.viewModel.type, data.type)
        for (const name of data.shown) verify(field(page, name).visible, name)
        for (const name of data.hidden) verify(!field(page, name).visible, name)
    }

    function test_expense_saved_then_reset() {
        const page = createTemporaryObject(screen, testCase)
        tryCompare(page.viewModel.accountNames, "length", 2)
        compare(field(page, "dateField").text, "29/03/2025")
        typeAmount(page, "12.5")
        compare(page.viewModel.amount, "12.5")
        choose(field(page, "accountField"), "Banco")
        mouseClick(field(page, "saveButton"))
        tryCompare(page.notice, "visible", true)
        compare(page.notice.text, "Registrado ✓")
        compare(testLedger.balanceOf("Banco"), "$987.50")
        compare(field(page, "amountField").input.text, "")
        compare(field(page, "accountField").box.displayText, "Ninguna")
    }

    function test_invalid_amount_keeps_the_form() {
        const page = createTemporaryObject(screen, testCase)
        typeAmount(page, "12,50")
        mouseClick(field(page, "saveButton"))
        tryCompare(page.notice, "visible", true)
        verify(page.notice.text !== "Registrado ✓")
        compare(field(page, "amountField").input.text, "12,50")
        compare(testLedger.transactionCount(), 0)
    }

    function test_transfer_and_card_charge_in_instalments() {
        const page = createTemporaryObject(screen, testCase)
        tryCompare(page.viewModel.accountNames, "length", 2)
        const typeBox = field(page, "typeField")
        typeBox.activated(typeBox.indexOfValue(AddTransactionViewModel.Transfer))
        typeAmount(page, "100")
        choose(field(page, "fromAccountField"), "Banco")
        choose(field(page, "toAccountField"), "Ahorro")
        mouseClick(field(page, "saveButton"))
        tryCompare(page.notice, "text", "Registrado ✓")
        compare(testLedger.balanceOf("Ahorro"), "$100.00")

        typeBox.activated(typeBox.indexOfValue(AddTransactionViewModel.CreditCharge))
        typeAmount(page, "90")
        choose(field(page, "cardField"), "Visa")
        const installments = field(page, "installmentsField")
        installments.forceActiveFocus()
        keyClick("3")
        compare(page.viewModel.installments, "3")
        // The notice of the first save still shows over the button; it must not take the press.
        verify(page.notice.visible)
        mouseClick(field(page, "saveButton"))
        tryCompare(page.viewModel, "type", AddTransactionViewModel.Expense)  // reset after the save
        // The first of three instalments of $30.00 is posted now, beside the transfer's two rows.
        compare(testLedger.transactionLines().length, 3)
        verify(testLedger.transactionLines().some(line => line.endsWith("$30.00")), testLedger.transactionLines())
    }

    function test_recurring_mode_shows_when_ticked() {
        const page = createTemporaryObject(screen, testCase)
        const mode = field(page, "modeField")
        verify(!mode.visible)
        mouseClick(field(page, "recurringBox"))
        verify(page.viewModel.recurring)
        verify(mode.visible)
        mode.activated(1)
        verify(!page.viewModel.automatic)
    }

    function test_date_picker() {
        const page = createTemporaryObject(screen, testCase)
        const dateField = field(page, "dateField")
        mouseClick(dateField)
        const picker = findChild(page, "dateField").parent.picker
        tryCompare(picker, "opened", true)
        compare(picker.shownMonth, 2)
        picker.grid.clicked(new Date(2025, 2, 5))
        tryCompare(picker, "visible", false)
        compare(dateField.text, "05/03/2025")
        // Closing it without a choice keeps the date.
        mouseClick(dateField)
        tryCompare(picker, "opened", true)
        picker.reject()
        tryCompare(picker, "visible", false)
        compare(dateField.text, "05/03/2025")
    }

    function test_new_category_becomes_the_selection() {
        const page = createTemporaryObject(screen, testCase)
        const categories = field(page, "categoryField")
        mouseClick(findChild(categories, "newCategoryButton"))
        verify(findChild(categories, "newCategoryPanel").visible)
        categories.nameField.text = "Café Diario"
        findChild(categories, "emoji_☕").clicked()  // below the fold
        compare(categories.newIcon, "☕")
        findChild(categories, "addCategoryButton").clicked()
        tryCompare(page.viewModel, "category", "caf_diario")
        verify(!findChild(categories, "newCategoryPanel").visible)
        compare(categories.nameField.text, "")
        compare(categories.newIcon, "🍔")
        tryCompare(findChild(categories, "categoryBox"), "displayText", "☕ Café Diario")

        // A name without a letter or digit is refused with a notice, the panel kept open.
        mouseClick(findChild(categories, "newCategoryButton"))
        categories.nameField.text = "¿¡!?"
        findChild(categories, "addCategoryButton").clicked()
        tryCompare(page.notice, "visible", true)
        verify(findChild(categories, "newCategoryPanel").visible)
        compare(page.viewModel.category, "caf_diario")
    }
}
