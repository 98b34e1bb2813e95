import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// The dashboard over a real ledger: its states, sections and the owner selector.
TestCase {
    id: testCase
    name: "DashboardScreen"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component {
        id: screen
        DashboardScreen { width: 420; height: 860; screenContext: testLedger.context }
    }

    function init() { testLedger.reset() }

    function visibleText(root, text) {
        if (!root.visible) return null
        if (root.text === text) return root
        for (let i = 0; i < root.children.length; ++i) {
            const found = visibleText(root.children[i], text)
            if (found) return found
        }
        return null
    }

    function test_onboarding_opens_the_wallet() {
        const page = createTemporaryObject(screen, testCase)
        tryCompare(page.viewModel, "pageState", DashboardViewModel.Onboarding)
        verify(visibleText(page, "Para empezar, agrega tu primera cuenta"))
        const spy = signalSpy.createObject(testCase, { target: page, signalName: "routeRequested" })
        mouseClick(findChild(page, "addAccountButton"))
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], "/wallet")
    }

    function test_sections_and_live_redraw() {
        testLedger.addAccount("Banco", 2000)
        testLedger.addAccount("Mamá", 300, AccountOwner.Third)
        testLedger.addCard("Visa", 1000, 850, 300)  // due 2025-04-05: in 7 days
        testLedger.setBudget(100)
        testLedger.spend(95, "food", "Banco", "súper")
        const page = createTemporaryObject(screen, testCase)
        tryCompare(page.viewModel, "pageState", DashboardViewModel.Ready)
        tryVerify(() => visibleText(page, "$-95.00"))
        verify(visibleText(page, "⚠ Gastos superan ingresos"))
        tryVerify(() => visibleText(page, "95%"))
        verify(visibleText(page, "$95.00 de $100.00"))
        verify(visibleText(page, "Vencimiento de 1 tarjeta(s) en los próximos días"))
        verify(visibleText(page, "Visa: vence en 7 día(s)"))
        verify(visibleText(page, "Vence: 2025-04-05"))
        verify(visibleText(page, "🟡 85% del presupuesto usado"))
        verify(visibleText(page, "Disponible: $150.00"))
        // Each level in its theme colour: 95 % of the budget is over it, a card
        // due in 7 days and one at 85 % of its limit are nearing.
        verify(Qt.colorEqual(findChild(page, "budgetPercent").color, AppTheme.current.error))
        verify(Qt.colorEqual(findChild(page, "dueAlertTitle").color, AppTheme.current.warning))
        verify(Qt.colorEqual(findChild(page, "usageBanner").border.color, AppTheme.current.warning))
        verify(visibleText(page, "Banco"))
        verify(!visibleText(page, "Mamá"))

        // The owner selector.
        mouseClick(findChild(findChild(page, "ownerSelector"), "segment_1"))
        tryVerify(() => visibleText(page, "Mamá"))
        verify(!visibleText(page, "$2000.00"))
        mouseClick(findChild(findChild(page, "ownerSelector"), "segment_0"))
        tryVerify(() => visibleText(page, "Banco"))

        // A write elsewhere redraws the page by itself.
        testLedger.spend(10, "transport", "Banco", "bus")
        tryVerify(() => visibleText(page, "$-105.00"))
        tryVerify(() => visibleText(page, "105%"))
    }

    function test_ring_has_a_section_per_category() {
        testLedger.addAccount("Banco", 5000)
        const keys = ["food", "transport", "health", "education", "shopping", "utilities", "entertainment"]
        for (let i = 0; i < keys.length; ++i) testLedger.spend(10 * (i + 1), keys[i], "Banco", keys[i])
        const page = createTemporaryObject(screen, testCase)
        tryCompare(page.viewModel, "pageState", DashboardViewModel.Ready)
        tryCompare(page.viewModel.categorySlices, "count", 7)
        tryCompare(findChild(page, "topCategories").ring, "count", 7)
        tryCompare(page.viewModel.legendRows, "count", 5)
        verify(visibleText(page, "Entretenimiento"))
        verify(!visibleText(page, "Comida"))  // the smallest two stay out of the legend
    }

    Component { id: signalSpy; SignalSpy {} }
}
