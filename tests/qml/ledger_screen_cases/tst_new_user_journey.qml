import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// A new user from an empty ledger, through the whole application and the GUI
// alone: accounts and a card, every kind of transaction through the form, a
// deletion, the budget, a debt, a recurring charge, the start of month. When
// `screenshotDirectory` is set the screens are saved there along the way.
TestCase {
    id: testCase
    name: "NewUserJourney"
    width: 420
    height: 860
    visible: true
    when: windowShown

    // The application's own window, as the entry point makes it.
    Component {
        id: appComponent
        Main { controller: testAppController; initialRoute: "/home"; screenContext: testScreenContext }
    }

    property var app: null
    property var router: null

    function shot(name) {
        if (screenshotDirectory === "") return
        wait(350)  // let transitions and list deliveries settle
        grabImage(app.contentItem).save(screenshotDirectory + "/" + name + ".png")
    }

    function current() {
        const pushed = router.rootStack.depth > 1
        return pushed ? router.rootStack.currentItem : router.shell.branchStack(router.shell.currentIndex).currentItem
    }

    function typeInto(input, text) {
        mouseClick(input)
        input.selectAll()
        keySequence(StandardKey.Delete)
        // Key clicks carry ASCII only; other letters arrive as an input method would send them.
        for (const c of text) {
            if (c.charCodeAt(0) < 128) keyClick(c)
            else input.insert(input.cursorPosition, c)
        }
        compare(input.text, text)
    }

    function openTab(path) {
        mouseClick(findChild(router, "tab:" + path))
        tryCompare(router, "currentPath", path)
    }

    function openFromMore(path) {
        openTab("/more")
        let entry = null
        tryVerify(() => (entry = findChild(router, "more:" + path)) !== null && entry.visible, 3000, path)
        waitForItemPolished(entry.ListView.view)
        mouseClick(entry)
        tryCompare(router, "currentPath", path)
        tryCompare(router.rootStack, "busy", false)
        return router.rootStack.currentItem
    }

    function goBack() {
        mouseClick(findChild(current(), "backButton"))
        tryCompare(router.rootStack, "busy", false)
        tryCompare(router.rootStack, "depth", 1)
    }

    function openSheet(view, buttonName) {
        const button = findChild(view, buttonName)
        mouseClick(button)
        tryCompare(button.sheet, "opened", true)
        return button.sheet
    }

    function editCardAmount(cardsView, rowName, amount) {
        const tile = findChild(cardsView, "cardsList").itemAtIndex(0)
        const dialog = findChild(cardsView, "amountEditDialog")
        mouseClick(findChild(findChild(tile, rowName), "editButton"))
        tryCompare(dialog, "opened", true)
        typeInto(dialog.field, amount)
        mouseClick(findChild(dialog.footer, "saveButton"))
        tryCompare(dialog, "visible", false)
    }

    function submitSheet(sheet) {
        mouseClick(findChild(sheet.formItem, "submitButton"))
        tryCompare(sheet, "visible", false)
    }

    // Opens a drop-down and taps the entry named `entryName`, as a finger would.
    function chooseFromPopup(comboBox, entryName) {
        mouseClick(comboBox)
        tryCompare(comboBox.popup, "opened", true)
        let entry = null
        tryVerify(() => (entry = findChild(comboBox.popup.contentItem, entryName)) !== null)
        waitForItemPolished(comboBox.popup.contentItem)
        mouseClick(entry)
        tryCompare(comboBox.popup, "visible", false)
    }

    function choose(selector, name) {
        const index = selector.names.indexOf(name)
        verify(index >= 0, name)
        selector.box.activated(index)
    }

    function record(entry) {
        const page = current()
        const typeBox = findChild(page, "typeField")
        typeBox.activated(typeBox.indexOfValue(entry.type))
        typeInto(findChild(page, "amountField").input, entry.amount)
        typeInto(findChild(page, "descriptionField").input, entry.description)
        if (entry.category) {
            const box = findChild(findChild(page, "categoryField"), "categoryBox")
            box.activated(box.indexOfValue(entry.category))
        }
        for (const key of ["account", "card", "fromAccount", "toAccount"])
            if (entry[key]) choose(findChild(page, key + "Field"), entry[key])
        if (entry.installments) typeInto(findChild(page, "installmentsField"), entry.installments)
        if (entry.recurring) {
            mouseClick(findChild(page, "recurringBox"))
            findChild(page, "modeField").activated(1)  // "Manual"
        }
        shot("form-" + entry.shot)
        mouseClick(findChild(page, "saveButton"))
        tryCompare(page.notice, "text", "Registrado ✓")
        tryCompare(page.viewModel, "amount", "")
        page.notice.visible = false
    }

    function balanceOf(name) {
        const list = findChild(router, "accountsList")
        for (let i = 0; i < list.count; ++i) {
            const tile = list.itemAtIndex(i)
            if (tile && tile.name === name) return tile.balanceText
        }
        return ""
    }

    function test_journey() {
        testThemeSetting.store("light")
        app = createTemporaryObject(appComponent, testCase)
        testAppController.start()
        // Typed keys go to the active window.
        app.requestActivate()
        tryVerify(() => app.active)
        tryVerify(() => (router = findChild(app.contentItem, "appRouter")) !== null && !testAppController.themeModeLoading)
        verify(!testAppController.darkTheme)
        tryCompare(router.rootStack, "busy", false)

        // An empty ledger starts on the onboarding panel, whose button leads to the wallet.
        const start = findChild(router, "addAccountButton")
        tryVerify(() => start.visible)
        shot("01-inicio-vacio")
        mouseClick(start)
        tryCompare(router, "currentPath", "/wallet")

        const wallet = current()
        for (const account of [{ name: "Banco", balance: "1500" }, { name: "Efectivo", balance: "200" }]) {
            const sheet = openSheet(wallet.accountsView, "newAccountButton")
            typeInto(sheet.formItem.nameField.input, account.name)
            typeInto(sheet.formItem.balanceField.input, account.balance)
            if (account.name === "Banco") shot("02-nueva-cuenta")
            submitSheet(sheet)
        }
        tryCompare(findChild(wallet.accountsView, "accountsList"), "count", 2)

        mouseClick(findChild(wallet, "cardsTab"))
        tryCompare(wallet.cardsView, "visible", true)
        const cardSheet = openSheet(wallet.cardsView, "newCardButton")
        typeInto(cardSheet.formItem.nameField.input, "Visa")
        typeInto(cardSheet.formItem.limitField.input, "2000")
        typeInto(cardSheet.formItem.cutoffField.input, "28")
        typeInto(cardSheet.formItem.paymentField.input, "9")
        shot("03-nueva-tarjeta")
        submitSheet(cardSheet)
        tryCompare(findChild(wallet.cardsView, "cardsList"), "count", 1)

        // Every kind of movement through the form, which stays open between saves.
        mouseClick(findChild(router, "addButton"))
        tryCompare(router, "currentPath", "/add")
        tryCompare(router.rootStack, "busy", false)
        tryCompare(current().viewModel.accountNames, "length", 2)
        const entries = [
            { shot: "gasto", type: AddTransactionViewModel.Expense, amount: "45.90", description: "Supermercado", category: "food", account: "Banco" },
            { shot: "ingreso", type: AddTransactionViewModel.Income, amount: "2500", description: "Sueldo", category: "salary", account: "Banco" },
            { shot: "cargo-tarjeta", type: AddTransactionViewModel.CreditCharge, amount: "120", description: "Zapatos", category: "shopping", card: "Visa" },
            { shot: "cuotas", type: AddTransactionViewModel.CreditCharge, amount: "600", description: "Televisor", category: "shopping", card: "Visa", installments: "3" },
            { shot: "pago-tarjeta", type: AddTransactionViewModel.CreditPayment, amount: "100", description: "Pago Visa", account: "Banco", card: "Visa" },
            { shot: "transferencia", type: AddTransactionViewModel.Transfer, amount: "300", description: "Retiro", fromAccount: "Banco", toAccount: "Efectivo" },
            { shot: "recurrente", type: AddTransactionViewModel.Expense, amount: "15", description: "Netflix", category: "entertainment", account: "Banco", recurring: true }
        ]
        for (const entry of entries) record(entry)
        goBack()

        // The list shows the transfer once; one movement is deleted with a swipe.
        openTab("/movements")
        const movements = current()
        const list = findChild(movements, "transactionList")
        // The recurring expense starting today was posted at once.
        tryCompare(list, "count", 7)
        shot("04-movimientos")
        waitForItemPolished(list)
        let row = null
        for (let i = 0; i < list.count && !row; ++i)
            if (list.itemAtIndex(i) && list.itemAtIndex(i).title === "Zapatos") row = list.itemAtIndex(i)
        verify(row, "the card charge is listed")
        mouseDrag(row, row.width - 10, row.height / 2, -row.width + 20, 0)
        tryCompare(movements.deleteDialog, "opened", true)
        shot("05-borrar")
        mouseClick(findChild(movements.deleteDialog, "confirmDelete"))
        tryCompare(list, "count", 6)
        tryCompare(movements.deleteDialog, "visible", false)

        // Filtered to the card: its instalment and its payment.
        const filter = findChild(movements, "originFilter")
        chooseFromPopup(filter, "filter_3")
        tryCompare(list, "count", 2)
        shot("05b-movimientos-visa")
        chooseFromPopup(filter, "filter_0")
        tryCompare(list, "count", 6)

        // The budget, read back by the dashboard.
        const budget = openFromMore("/budget")
        typeInto(budget.amountField.input, "1000")
        mouseClick(findChild(budget, "saveBudgetButton"))
        tryCompare(budget.notice, "text", "Presupuesto guardado")
        goBack()

        // A debt of mine, partly paid from an account.
        const debts = openFromMore("/debts")
        const debtSheet = openSheet(debts, "newDebtButton")
        typeInto(debtSheet.formItem.nameField.input, "Préstamo")
        typeInto(debtSheet.formItem.counterpartField.input, "Ana")
        typeInto(debtSheet.formItem.amountField.input, "400")
        submitSheet(debtSheet)
        const debtsList = findChild(debts, "debtsList")
        tryCompare(debtsList, "count", 1)
        const tile = debtsList.itemAtIndex(0)
        mouseClick(findChild(tile, "settleButton"))
        tile.panelAccount = "Banco"
        typeInto(tile.panelAmountField.input, "50")
        shot("06-deudas-pago")
        mouseClick(findChild(tile, "confirmPanelButton"))
        tryVerify(() => debtsList.itemAtIndex(0).amountText === "$350.00")
        goBack()

        // The manual recurring charge is posted once more by hand; the plan shows its progress.
        const recurring = openFromMore("/recurring")
        const charges = findChild(recurring, "chargesList")
        tryCompare(charges, "count", 2)
        shot("07-recurrentes")
        const manual = [0, 1].map(i => charges.itemAtIndex(i)).find(tile => tile.manual)
        verify(manual, "the manual charge is listed")
        mouseClick(findChild(manual, "applyNowButton"))
        goBack()
        openFromMore("/installment-history")
        shot("08-historial-cuotas")
        goBack()
        const categories = openFromMore("/categories")
        shot("09-categorias")
        findChild(categories, "categoriesList").positionViewAtEnd()
        shot("09b-categorias-fin")
        goBack()

        // Running the start of month again by hand says it already ran.
        openTab("/wallet")
        mouseClick(findChild(wallet, "cardsTab"))
        mouseClick(findChild(wallet.cardsView, "simulateMonthButton"))
        tryCompare(wallet.notice, "text",
                   "El proceso de inicio de mes ya se ejecutó este mes. Los cargos automáticos ya fueron aplicados.")
        // A lower limit puts the card past 80 % of it; a payment due in two days raises the alert.
        editCardAmount(wallet.cardsView, "limitRow", "240")
        editCardAmount(wallet.cardsView, "nextPaymentRow", "150")
        const cardTile = findChild(wallet.cardsView, "cardsList").itemAtIndex(0)
        tryCompare(cardTile, "nextPaymentText", "$150.00")
        verify(findChild(cardTile, "usageBanner").visible)
        wallet.notice.visible = false
        shot("10-tarjetas")
        mouseClick(findChild(wallet, "accountsTab"))
        // 1500 − 45.90 + 2500 − 100 − 300 − 15 (Netflix, posted as created) − 50 − 15 (posted by hand)
        tryVerify(() => balanceOf("Banco") === "$3474.10", 5000, balanceOf("Banco"))
        compare(balanceOf("Efectivo"), "$500.00")
        shot("11-cuentas")

        openTab("/home")
        shot("12-inicio")
        const body = findChild(current(), "dashboardBody")
        mouseDrag(body, body.width / 2, body.height - 40, 0, -(body.height - 120))
        tryCompare(body, "moving", false)
        verify(body.contentY > 0)
        shot("12b-inicio-abajo")
        body.contentY = 0
        testThemeSetting.store("dark")
        testAppController.loadThemeMode()
        tryVerify(() => testAppController.darkTheme)
        // A chosen segment reads dark on the dark theme's pale primary, not white.
        const chosenOwner = findChild(findChild(router, "ownerSelector"), "segment_0")
        verify(chosenOwner.highlighted)
        tryVerify(() => Qt.colorEqual(chosenOwner.contentItem.color, AppTheme.dark.onPrimary))
        shot("13-inicio-oscuro")
        openTab("/wallet")
        shot("14-cuentas-oscuro")
    }
}
