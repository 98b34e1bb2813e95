import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Lumarest

// The transactions list over a real ledger: rows, the filter, swipe-to-delete.
TestCase {
    id: testCase
    name: "TransactionsScreen"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component {
        id: screen
        TransactionsScreen { width: 420; height: 860; screenContext: testLedger.context }
    }

    function init() { testLedger.reset() }

    function rowAt(page, index) {
        page.list.positionViewAtIndex(index, ListView.Beginning)
        return page.list.itemAtIndex(index)
    }

    function swipeLeft(row) {
        mouseDrag(row, row.width - 10, row.height / 2, -row.width + 20, 0)
    }

    function test_empty_list() {
        const page = createTemporaryObject(screen, testCase)
        tryCompare(page.viewModel, "state", LedgerViewModel.Ready)
        verify(findChild(page, "emptyText").visible)
        compare(findChild(page, "emptyText").text, "Sin transacciones para este filtro.")
    }

    function test_transfer_once_and_filter() {
        testLedger.addAccount("Banco", 500)
        testLedger.addAccount("Ahorro", 0)
        testLedger.transfer(50, "Banco", "Ahorro")
        const page = createTemporaryObject(screen, testCase)
        tryCompare(page.list, "count", 1)
        tryVerify(() => rowAt(page, 0) !== null)
        compare(rowAt(page, 0).amountText, "-$50.00")
        verify(rowAt(page, 0).subtitle.indexOf("Banco") >= 0)

        const filter = findChild(page, "originFilter")
        tryCompare(filter, "count", 3)
        page.viewModel.chooseFilter(2)  // Ahorro
        tryCompare(filter, "displayText", "🏦 Ahorro")
        // The narrowed list arrives from the ledger worker: its row is a new delegate.
        tryVerify(() => rowAt(page, 0) !== null && rowAt(page, 0).amountText === "+$50.00")
        compare(page.list.count, 1)
        page.viewModel.chooseFilter(0)
    }

    function test_swipe_cancel_keeps_the_row() {
        testLedger.addAccount("Banco", 500)
        testLedger.spend(20, "food", "Banco", "almuerzo")
        const page = createTemporaryObject(screen, testCase)
        tryCompare(page.list, "count", 1)
        const row = rowAt(page, 0)
        swipeLeft(row)
        tryCompare(page.deleteDialog, "opened", true)
        mouseClick(findChild(page.deleteDialog.footer, "cancelDelete"))
        tryCompare(page.deleteDialog, "visible", false)
        tryCompare(row.swipe, "position", 0)
        compare(page.list.count, 1)
        compare(testLedger.balanceOf("Banco"), "$480.00")
    }

    function test_swipe_and_confirm_deletes() {
        testLedger.addAccount("Banco", 500)
        testLedger.spend(20, "food", "Banco", "almuerzo")
        const page = createTemporaryObject(screen, testCase)
        tryCompare(page.list, "count", 1)
        swipeLeft(rowAt(page, 0))
        tryCompare(page.deleteDialog, "opened", true)
        // The confirming button is the destructive one: filled in the error colour.
        const confirm = findChild(page.deleteDialog.footer, "confirmDelete")
        verify(Qt.colorEqual(confirm.Material.background, AppTheme.current.error))
        verify(Qt.colorEqual(confirm.contentItem.color, AppTheme.current.onError))
        mouseClick(confirm)
        tryCompare(page.list, "count", 0)
        compare(testLedger.transactionCount(), 0)
        compare(testLedger.balanceOf("Banco"), "$500.00")
        verify(!page.notice.visible)
    }

    function test_failed_delete_shows_a_notice_for_four_seconds() {
        const page = createTemporaryObject(screen, testCase)
        tryCompare(page.viewModel, "state", LedgerViewModel.Ready)
        page.viewModel.deleteTransaction("no-such-id")
        tryCompare(page.notice, "visible", true)
        compare(page.notice.text, "Transaction no encontrado: no-such-id")
        compare(page.notice.duration, 4000)
        wait(3500)
        verify(page.notice.visible)
        tryCompare(page.notice, "visible", false, 1500)
    }
}
