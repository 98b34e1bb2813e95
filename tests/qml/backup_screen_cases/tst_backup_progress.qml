import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// A backup and a restore of a larger ledger show their bar and line in the
// "Backup" section while they run, and hide them after; a sync does the same
// in its own section. With LUMAREST_SCREENSHOT_DIR set, a picture part-way.
TestCase {
    id: testCase
    name: "BackupProgress"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component {
        id: settingsComponent
        SettingsScreen { width: 420; height: 860; screenContext: testScreenContext; appController: testAppController }
    }

    function openSettings(heading) {
        const screen = createTemporaryObject(settingsComponent, testCase)
        tryVerify(() => screen.backupViewModel.state !== LedgerViewModel.Loading)
        tryCompare(screen.backupViewModel, "filesLoading", false)
        const scroller = findChild(screen, "settingsScroller")
        scroller.contentY = findChild(screen, heading).mapToItem(scroller.contentItem, 0, 0).y
        return screen
    }

    function shotPartWay(screen, viewModel, name) {
        if (screenshotDirectory === "") return
        tryVerify(() => viewModel.progress >= 0.3 || !viewModel.busy, 20000)
        grabImage(screen).save(screenshotDirectory + "/" + name + ".png")
    }

    function test_1_backup_and_restore_show_their_progress() {
        testCloud.setSetting("backup_provider_type", "googleDrive")
        testCloud.addTransactions(60000)
        const screen = openSettings("heading_backup")
        const viewModel = screen.backupViewModel
        const bar = findChild(screen, "backupProgress")
        verify(!bar.visible)

        viewModel.createBackup("clave")
        verify(bar.visible)
        compare(bar.text, "Creando backup… 0 %")
        shotPartWay(screen, viewModel, "backup-progress")
        tryCompare(findChild(screen, "backupStatus"), "text", "✓ Backup creado", 30000)
        verify(!bar.visible)

        tryCompare(findChild(screen, "backupRows"), "count", 1)
        viewModel.restoreBackup("Corvalune-Backup-20250307-123456.encjson", "clave")
        verify(bar.visible)
        compare(bar.text, "Restaurando… 0 %")
        shotPartWay(screen, viewModel, "restore-progress")
        tryCompare(findChild(screen, "backupStatus"), "text", "✓ Datos restaurados", 60000)
        verify(!bar.visible)
    }

    function test_2_sync_shows_its_progress() {
        testCloud.setSetting("sync_enabled", "true")
        const screen = openSettings("heading_sync")
        const viewModel = screen.syncViewModel
        const bar = findChild(screen, "syncProgress")
        verify(!bar.visible)
        viewModel.syncWith("clave")
        verify(bar.visible)
        compare(bar.text, "Sincronizando… 0 %")
        shotPartWay(screen, viewModel, "sync-progress")
        tryCompare(findChild(screen, "syncStatus"), "text", "✓ Datos subidos a la nube", 30000)
        verify(!bar.visible)
    }
}
