import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// The import screen over a real ledger, opened on a sample statement as the
// route /import?file=PATH opens it: a probable line included, the import
// pressed, its notice, and the undo the notice offers.
TestCase {
    id: testCase
    name: "ImportScreen"
    width: 1280
    height: 900
    visible: true
    when: windowShown

    Component {
        id: screen
        ImportScreen { width: testCase.width; height: testCase.height; screenContext: testLedger.context }
    }

    function init() {
        testLedger.reset()
        testLedger.addAccount("Ahorros", 1250)
        // The supermarket line of the statement (2025-03-28), typed by hand a day later in other words.
        testLedger.spend(45.10, "food", "Ahorros", "Súper")
    }

    function openOnSample(name) {
        const page = createTemporaryObject(screen, testCase, { filePath: importSamples + "/" + name })
        verify(page)
        return page
    }

    // The preview row of the file's line `line`, scrolled into view.
    function lineRow(page, index, line) {
        const list = findChild(page, "importLines")
        list.positionViewAtIndex(index, ListView.Contain)
        let row = null
        tryVerify(() => (row = findChild(list, "line_" + line)) !== null, 2000, "line " + line)
        return row
    }

    function test_includes_a_probable_line_and_imports() {
        const page = openOnSample("banco_latin1.csv")
        const importButton = findChild(page, "importButton")
        tryCompare(importButton, "text", "Importar 5 movimientos", 5000)
        verify(importButton.enabled)
        compare(findChild(page, "fileNameText").text, "banco_latin1.csv (CSV)")
        compare(findChild(page, "targetField").box.displayText, "Ahorros")

        const supermarket = lineRow(page, 5, 10)
        compare(findChild(supermarket, "statusChip").text, "Probable")
        verify(findChild(supermarket, "reasonText").text.indexOf("«Súper»") >= 0, findChild(supermarket, "reasonText").text)
        const include = findChild(supermarket, "includeBox")
        verify(!include.checked)
        mouseClick(include)
        tryCompare(importButton, "text", "Importar 6 movimientos")
        verify(include.checked)
        // Recorded twice, the supermarket leaves the account below the bank's balance.
        verify(findChild(page, "balanceCheck").visible)
        verify(page.viewModel.balanceText.endsWith("No coinciden: difieren en $45.10."), page.viewModel.balanceText)

        mouseClick(importButton)
        tryCompare(page.notice, "visible", true, 5000)
        compare(page.notice.text, "Importados 6 movimientos en «Ahorros»")
        compare(page.notice.actionText, "Deshacer")
        compare(testLedger.balanceOf("Ahorros"), "$2018.53")
        tryCompare(importButton, "text", "Nada que importar")
        verify(!importButton.enabled)
        verify(findChild(page, "undoImportButton").visible)

        mouseClick(findChild(page.notice, "noticeAction"))
        tryCompare(page.notice, "text", "Deshecha la importación de «banco_latin1.csv»: 6 movimientos borrados", 5000)
        compare(testLedger.balanceOf("Ahorros"), "$1204.90")
        tryCompare(importButton, "text", "Importar 5 movimientos")
    }

    function test_the_file_dialog_opens_the_chosen_file() {
        const page = createTemporaryObject(screen, testCase)
        tryCompare(page.viewModel, "state", LedgerViewModel.Ready)
        // The dialog opens on the samples' folder with card.qif chosen, as a user would leave it.
        page.fileDialog.currentFolder = "file://" + importSamples
        page.fileDialog.selectedFile = "file://" + importSamples + "/card.qif"
        mouseClick(findChild(page, "chooseFileButton"))
        tryCompare(page.fileDialog, "visible", true)
        page.fileDialog.accept()
        tryCompare(findChild(page, "fileNameText"), "text", "card.qif (QIF)", 5000)
        tryCompare(findChild(page, "importButton"), "text", "Importar 2 movimientos")
    }

    function test_a_file_that_cannot_be_read_says_why() {
        const page = openOnSample("no-such-statement.csv")
        tryCompare(page.notice, "visible", true, 5000)
        verify(page.notice.text.startsWith("No se pudo abrir el archivo"), page.notice.text)
        compare(findChild(page, "problemText").text, page.notice.text)
        compare(findChild(page, "fileNameText").text, "Ningún archivo elegido")
        verify(!findChild(page, "importButton").visible)
        compare(testLedger.transactionCount(), 1)
    }
}
