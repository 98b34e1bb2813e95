import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// A device with accounts of its own meets another device's sync file on its
// first sync: the conflict dialog asks, and the data the cloud's replaced come
// back from the notice's "Deshacer", which the next notice offers again.
TestCase {
    id: testCase
    name: "FirstSyncAndUndo"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component {
        id: settingsComponent
        SettingsScreen { width: 420; height: 860; screenContext: testScreenContext; appController: testAppController }
    }

    SignalSpy { id: undoPresses; signalName: "clicked" }

    function openSyncSection() {
        const screen = createTemporaryObject(settingsComponent, testCase)
        tryVerify(() => screen.syncViewModel.state !== LedgerViewModel.Loading)
        tryVerify(() => screen.backupViewModel.hasProvider)
        const scroller = findChild(screen, "settingsScroller")
        scroller.contentY = Math.min(findChild(screen, "heading_sync").mapToItem(scroller.contentItem, 0, 0).y,
                                     scroller.contentHeight - scroller.height)
        return screen
    }

    function test_first_sync_asks_and_deshacer_brings_the_data_back() {
        testCloud.setSetting("backup_provider_type", "googleDrive")
        testCloud.addAccount("Mía")
        testCloud.pushFromAnotherDevice("De la nube", "clave")
        const screen = openSyncSection()

        mouseClick(findChild(screen, "syncNowButton"))
        const password = screen.passwordDialog
        tryCompare(password, "opened", true)
        password.passwordField.input.forceActiveFocus()
        password.passwordField.text = "clave"
        mouseClick(findChild(password.footer, "confirmPassword"))

        const conflict = screen.conflictDialog
        tryCompare(conflict, "opened", true, 10000)
        compare(conflict.title, "Conflicto de sincronización")
        compare(testCloud.accountNames(), ["Mía"], "nothing replaced while the user decides")
        if (screenshotDirectory !== "") testCase.grabImage(testCase).save(screenshotDirectory + "/first-sync-conflict.png")
        mouseClick(findChild(conflict.footer, "keepRemoteButton"))
        // A modal popup still closing takes the presses meant for the notice.
        tryCompare(conflict, "visible", false)

        tryCompare(findChild(screen, "syncStatus"), "text", "✓ Conflicto resuelto", 10000)
        compare(testCloud.accountNames(), ["De la nube"])
        const notice = screen.notice
        verify(notice.visible)
        compare(notice.text, "Datos reemplazados por los de la nube")
        const undo = findChild(notice, "noticeAction")
        verify(undo.visible)
        compare(undo.text, "Deshacer")
        if (screenshotDirectory !== "") testCase.grabImage(testCase).save(screenshotDirectory + "/undo-notice.png")

        undoPresses.target = undo
        mouseClick(undo)
        compare(undoPresses.count, 1, "the press reached Deshacer")
        tryCompare(notice, "text", "Datos anteriores recuperados", 20000)
        compare(testCloud.accountNames(), ["Mía"])
        verify(notice.visible)
        verify(findChild(notice, "noticeAction").visible, "the undo can be undone")
        mouseClick(findChild(notice, "noticeAction"))
        tryVerify(() => testCloud.accountNames()[0] === "De la nube", 10000)
    }
}
