import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// A Drive that takes the request and never answers: the sync ends with the
// network error within the request's limit, and the button is free again.
TestCase {
    id: testCase
    name: "StalledDrive"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component {
        id: settingsComponent
        SettingsScreen { width: 420; height: 860; screenContext: testScreenContext; appController: testAppController }
    }

    function test_sync_against_a_stalled_drive_says_so_in_spanish() {
        testCloud.setSetting("backup_provider_type", "googleDrive")
        testCloud.stallTheDrive()
        const screen = createTemporaryObject(settingsComponent, testCase)
        tryVerify(() => screen.syncViewModel.state !== LedgerViewModel.Loading)
        const scroller = findChild(screen, "settingsScroller")
        scroller.contentY = Math.min(findChild(screen, "heading_sync").mapToItem(scroller.contentItem, 0, 0).y,
                                     scroller.contentHeight - scroller.height)

        mouseClick(findChild(screen, "syncNowButton"))
        const password = screen.passwordDialog
        tryCompare(password, "opened", true)
        password.passwordField.input.forceActiveFocus()
        password.passwordField.text = "clave"
        mouseClick(findChild(password.footer, "confirmPassword"))

        tryCompare(findChild(screen, "syncStatus"), "text",
                   "✗ No se pudo conectar a la nube. Verifica tu conexión a internet.", 15000)
        verify(findChild(screen, "syncNowButton").enabled, "the sync is over")
        if (screenshotDirectory !== "") testCase.grabImage(testCase).save(screenshotDirectory + "/stalled-drive.png")
    }
}
