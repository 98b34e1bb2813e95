import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// A device that never chose a cloud provider. The functions run in order over one device.
TestCase {
    id: testCase
    name: "BackupNothingStored"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component {
        id: settingsComponent
        SettingsScreen { width: 420; height: 860; screenContext: testScreenContext; appController: testAppController }
    }

    function openSettings() {
        const screen = createTemporaryObject(settingsComponent, testCase)
        tryVerify(() => screen.backupViewModel.state !== LedgerViewModel.Loading)
        tryVerify(() => screen.syncViewModel.state !== LedgerViewModel.Loading)
        tryCompare(screen.backupViewModel, "filesLoading", false)
        return screen
    }

    function test_1_opens_on_no_provider_and_never() {
        const screen = openSettings()
        const box = findChild(screen, "backupProviderBox")
        compare(box.count, 2)
        compare(box.displayText, "Ninguno")
        verify(!findChild(screen, "connectButton").visible)
        verify(findChild(screen, "choice_never").checked)
        verify(!findChild(screen, "rememberPasswordBox").checked)
        compare(findChild(screen, "lastBackupLine").text, "Nunca se ha creado un backup")
        verify(findChild(screen, "noBackups").visible)

        const syncSwitch = findChild(screen, "syncSwitch")
        verify(!syncSwitch.checked)
        verify(!syncSwitch.enabled)
        verify(findChild(screen, "syncNeedsProvider").visible)
        verify(!findChild(screen, "syncNowButton").enabled)
        compare(findChild(screen, "lastSyncLine").text, "Nunca se ha sincronizado")
    }

    function test_2_backup_needs_a_provider() {
        const screen = openSettings()
        mouseClick(findChild(screen, "createBackupButton"))
        tryCompare(findChild(screen, "backupStatus"), "text", "✗ Conecta un proveedor primero")
        verify(!screen.passwordDialog.opened)
    }

    function test_3_choosing_google_drive_enables_sync() {
        const screen = openSettings()
        screen.backupViewModel.chooseProvider(1)
        const syncSwitch = findChild(screen, "syncSwitch")
        tryCompare(syncSwitch, "enabled", true)
        verify(!findChild(screen, "syncNeedsProvider").visible)
        tryCompare(findChild(screen, "connectionChip"), "text", "Conectado")
        mouseClick(syncSwitch)
        tryVerify(() => testCloud.setting("sync_enabled") === "true")
        verify(syncSwitch.checked)
    }
}
