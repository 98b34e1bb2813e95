import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// A device whose stored provider is OneDrive, which has no storage.
TestCase {
    id: testCase
    name: "BackupOneDrive"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component {
        id: settingsComponent
        SettingsScreen { width: 420; height: 860; screenContext: testScreenContext; appController: testAppController }
    }

    function test_one_drive_is_listed_until_another_choice() {
        testCloud.setSetting("backup_provider_type", "oneDrive")
        const screen = createTemporaryObject(settingsComponent, testCase)
        tryVerify(() => screen.backupViewModel.state !== LedgerViewModel.Loading)
        const box = findChild(screen, "backupProviderBox")
        compare(box.count, 3)
        compare(box.textAt(2), "OneDrive")
        compare(box.displayText, "OneDrive")
        tryCompare(findChild(screen, "connectionChip"), "text", "No conectado")

        mouseClick(findChild(screen, "connectButton"))
        tryCompare(findChild(screen, "backupStatus"), "text", "✗ Backup no configurado para este proveedor")
        compare(findChild(screen, "connectButton").text, "Conectar")

        screen.backupViewModel.chooseProvider(1)
        compare(box.count, 2)
        compare(box.displayText, "Google Drive")
        compare(findChild(screen, "backupStatus").text, "")
        tryVerify(() => testCloud.setting("backup_provider_type") === "googleDrive")
    }
}
