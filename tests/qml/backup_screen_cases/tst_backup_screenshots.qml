import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Lumarest

// Pictures of the backup and sync sections and their dialogs in both themes,
// saved to `screenshotDirectory` when it is set (nothing is checked beyond what shows).
TestCase {
    id: testCase
    name: "BackupScreenshots"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component {
        id: settingsComponent
        SettingsScreen { width: 420; height: 860; screenContext: testScreenContext; appController: testAppController }
    }

    function shot(item, name) {
        wait(350)
        grabImage(item).save(screenshotDirectory + "/" + name + ".png")
    }

    function scrollTo(screen, objectName) {
        const scroller = findChild(screen, "settingsScroller")
        const target = findChild(screen, objectName)
        scroller.contentY = Math.min(target.mapToItem(scroller.contentItem, 0, 0).y - 8,
                                     scroller.contentHeight - scroller.height)
    }

    function test_both_themes() {
        if (screenshotDirectory === "") skip("LUMAREST_SCREENSHOT_DIR is not set")
        testCloud.setSetting("backup_provider_type", "googleDrive")
        for (const dark of [true, false]) {
            AppTheme.isDark = dark
            testCase.Material.theme = dark ? Material.Dark : Material.Light
            const suffix = dark ? "dark" : "light"

            const screen = createTemporaryObject(settingsComponent, testCase)
            tryVerify(() => screen.backupViewModel.state !== LedgerViewModel.Loading)
            if (dark) {
                screen.backupViewModel.createBackup("clave")
                tryCompare(screen.backupViewModel, "busy", false, 10000)
            }
            tryCompare(screen.backupViewModel, "filesLoading", false)
            scrollTo(screen, "heading_backup")
            shot(screen, "backup-" + suffix)

            scrollTo(screen, "heading_sync")
            shot(screen, "sync-" + suffix)

            screen.passwordDialog.ask(true, () => {})
            tryCompare(screen.passwordDialog, "opened", true)
            screen.passwordDialog.passwordField.text = "secreto"
            shot(screen, "password-dialog-" + suffix)
            screen.passwordDialog.close()
            tryCompare(screen.passwordDialog, "visible", false)

            screen.conflictDialog.ask()
            tryCompare(screen.conflictDialog, "opened", true)
            shot(screen, "conflict-dialog-" + suffix)
            screen.conflictDialog.close()
            tryCompare(screen.conflictDialog, "visible", false)
            screen.destroy()
        }
    }
}
