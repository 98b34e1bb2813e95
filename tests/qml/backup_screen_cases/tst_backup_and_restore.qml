import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// A device with Google Drive: its first backup, a later one, and a restore,
// through the screen's dialogs. The functions run in order over one device.
TestCase {
    id: testCase
    name: "BackupAndRestore"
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
        tryCompare(screen.backupViewModel, "filesLoading", false)
        // The section in sight, so that clicks land on a real window too.
        const scroller = findChild(screen, "settingsScroller")
        scroller.contentY = findChild(screen, "heading_backup").mapToItem(scroller.contentItem, 0, 0).y
        return screen
    }

    function typePassword(dialog, password) {
        dialog.passwordField.input.forceActiveFocus()
        dialog.passwordField.text = password
    }

    function test_1_first_backup_warns_and_later_ones_do_not() {
        testCloud.setSetting("backup_provider_type", "googleDrive")
        testCloud.addAccount("Antes")
        const screen = openSettings()
        const dialog = screen.passwordDialog

        mouseClick(findChild(screen, "createBackupButton"))
        tryCompare(dialog, "opened", true)
        compare(dialog.title, "Contraseña de backup")
        verify(findChild(dialog.contentItem, "passwordWarning").visible)
        compare(dialog.passwordField.label, "Contraseña")
        compare(dialog.passwordField.input.echoMode, TextInput.Password)

        // Confirmed empty: cancelled, nothing starts.
        mouseClick(findChild(dialog.footer, "confirmPassword"))
        tryCompare(dialog, "visible", false)
        compare(findChild(screen, "backupStatus").text, "")
        verify(!screen.backupViewModel.busy)

        mouseClick(findChild(screen, "createBackupButton"))
        tryCompare(dialog, "opened", true)
        typePassword(dialog, "clave")
        mouseClick(findChild(dialog.footer, "confirmPassword"))
        tryCompare(dialog, "visible", false)
        tryCompare(findChild(screen, "backupStatus"), "text", "✓ Backup creado", 10000)
        tryCompare(findChild(screen, "backupRows"), "count", 1)
        compare(findChild(screen, "lastBackupLine").text, "Último backup: 2025-03-07 12:34")

        mouseClick(findChild(screen, "createBackupButton"))
        tryCompare(dialog, "opened", true)
        verify(!findChild(dialog.contentItem, "passwordWarning").visible)
        mouseClick(findChild(dialog.footer, "cancelPassword"))
        tryCompare(dialog, "visible", false)
        compare(findChild(screen, "backupStatus").text, "✓ Backup creado")
    }

    function test_2_restore_asks_then_replaces_the_data() {
        testCloud.addAccount("Después")
        const screen = openSettings()
        tryCompare(findChild(screen, "backupRows"), "count", 1)
        const name = "Corvalune-Backup-20250307-123456.encjson"
        mouseClick(findChild(screen, "restore_" + name))

        const confirmation = screen.confirmationDialog
        tryCompare(confirmation, "opened", true)
        compare(confirmation.title, "Restaurar backup")
        compare(confirmation.text, "Esto reemplazará todos tus datos actuales, ¿continuar?")
        mouseClick(findChild(confirmation.footer, "confirmConfirmation"))
        tryCompare(confirmation, "visible", false)

        const dialog = screen.passwordDialog
        tryCompare(dialog, "opened", true)
        verify(!findChild(dialog.contentItem, "passwordWarning").visible)
        typePassword(dialog, "otra")
        mouseClick(findChild(dialog.footer, "confirmPassword"))
        tryCompare(dialog, "visible", false)
        tryCompare(findChild(screen, "backupStatus"), "text", "✗ Contraseña incorrecta o backup corrupto", 10000)
        compare(testCloud.accountNames(), ["Antes", "Después"])

        mouseClick(findChild(screen, "restore_" + name))
        tryCompare(confirmation, "opened", true)
        mouseClick(findChild(confirmation.footer, "confirmConfirmation"))
        tryCompare(confirmation, "visible", false)
        tryCompare(dialog, "opened", true)
        typePassword(dialog, "clave")
        mouseClick(findChild(dialog.footer, "confirmPassword"))
        tryCompare(dialog, "visible", false)
        tryCompare(findChild(screen, "backupStatus"), "text", "✓ Datos restaurados", 10000)
        compare(screen.notice.text, "Datos restaurados correctamente")
        verify(screen.notice.visible)
        compare(testCloud.accountNames(), ["Antes"])
    }

    function test_3_delete_asks_with_the_file_name() {
        const screen = openSettings()
        tryCompare(findChild(screen, "backupRows"), "count", 1)
        const name = "Corvalune-Backup-20250307-123456.encjson"
        mouseClick(findChild(screen, "delete_" + name))
        const confirmation = screen.confirmationDialog
        tryCompare(confirmation, "opened", true)
        compare(confirmation.title, "Eliminar backup")
        compare(confirmation.text, "¿Eliminar \"" + name + "\"? Esta acción no se puede deshacer.")
        compare(confirmation.confirmLabel, "Eliminar")
        // Dismissed: nothing is deleted.
        confirmation.close()
        tryCompare(confirmation, "visible", false)
        wait(100)
        compare(findChild(screen, "backupRows").count, 1)

        mouseClick(findChild(screen, "delete_" + name))
        tryCompare(confirmation, "opened", true)
        mouseClick(findChild(confirmation.footer, "confirmConfirmation"))
        tryCompare(findChild(screen, "backupRows"), "count", 0)
        tryCompare(findChild(screen, "noBackups"), "visible", true)
    }
}
