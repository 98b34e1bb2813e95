import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// "Backup": the cloud provider and its sign-in, manual backups, the automatic
// schedule, the remembered password and the saved backups.
ColumnLayout {
    id: section
    required property BackupSettingsViewModel viewModel
    required property BackupPasswordDialog passwordDialog
    required property ConfirmationDialog confirmationDialog

    Layout.fillWidth: true
    spacing: 12

    Connections {
        target: section.viewModel
        function onBackupPasswordNeeded(withWarning) {
            section.passwordDialog.ask(withWarning, password => section.viewModel.createBackup(password))
        }
        function onRestoreConfirmationNeeded(filename) {
            section.confirmationDialog.ask("Restaurar backup", "Esto reemplazará todos tus datos actuales, ¿continuar?",
                                           "Continuar", () => section.passwordDialog.ask(false,
                                               password => section.viewModel.restoreBackup(filename, password)))
        }
        function onDeleteConfirmationNeeded(filename) {
            section.confirmationDialog.ask("Eliminar backup",
                                           "¿Eliminar \"" + filename + "\"? Esta acción no se puede deshacer.",
                                           "Eliminar", () => section.viewModel.deleteBackup(filename))
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Label { text: "Proveedor de nube"; font: AppTheme.labelMedium; color: AppTheme.current.onSurfaceVariant }
        ChoiceComboBox {
            objectName: "backupProviderBox"
            Layout.fillWidth: true
            model: section.viewModel.providerChoices
            chosenIndex: section.viewModel.providerIndex
            onActivated: index => section.viewModel.chooseProvider(index)
        }
    }

    RowLayout {
        Layout.fillWidth: true
        visible: section.viewModel.hasProvider
        spacing: 12
        SecondaryButton {
            objectName: "connectButton"
            enabled: !section.viewModel.busy
            text: section.viewModel.busy ? "Conectando…" : "Conectar"
            onClicked: section.viewModel.signIn()
        }
        BusyIndicator {
            objectName: "connectionChecking"
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            visible: running
            running: section.viewModel.connection === BackupSettingsViewModel.Checking
        }
        Chip {
            objectName: "connectionChip"
            visible: section.viewModel.connection !== BackupSettingsViewModel.Checking
            readonly property bool connected: section.viewModel.connection === BackupSettingsViewModel.Connected
            text: connected ? "Conectado" : "No conectado"
            tint: connected ? AppTheme.current.fine : AppTheme.current.onSurfaceVariant
            backgroundOpacity: connected ? 0.3 : AppTheme.tintOpacity
            textColor: connected ? AppTheme.current.onSurface : tint
        }
    }

    SectionProgress {
        objectName: "backupProgress"
        visible: section.viewModel.progressVisible
        text: section.viewModel.progressText
        value: section.viewModel.progress
    }
    StatusLine { objectName: "backupStatus"; text: section.viewModel.status }

    PrimaryButton {
        objectName: "createBackupButton"
        enabled: !section.viewModel.busy
        text: "Crear backup ahora"
        onClicked: section.viewModel.requestBackup()
    }

    Label {
        objectName: "lastBackupLine"
        Layout.fillWidth: true
        visible: text !== ""
        text: section.viewModel.lastBackupText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.current.onSurfaceVariant
    }

    SettingsSubheading { text: "Frecuencia automática" }
    ChoiceGroup {
        objectName: "frequencyChoices"
        choices: [{ label: "Nunca", value: "never" }, { label: "Diario", value: "daily" },
                  { label: "Semanal", value: "weekly" }, { label: "Mensual", value: "monthly" }]
        value: section.viewModel.frequency
        onChosen: value => section.viewModel.chooseFrequency(value)
    }

    CheckDelegate {
        id: rememberBox
        objectName: "rememberPasswordBox"
        Layout.fillWidth: true
        leftPadding: 0
        // The text also puts the indicator at the end of the row.
        text: "Recordar contraseña para backup automático"
        checked: section.viewModel.rememberPassword
        onToggled: section.viewModel.chooseRememberPassword(checked)
        contentItem: ColumnLayout {
            spacing: 2
            Label {
                Layout.fillWidth: true
                Layout.rightMargin: rememberBox.indicator.width + rememberBox.spacing
                text: rememberBox.text
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.current.onSurface
            }
            Label {
                Layout.fillWidth: true
                Layout.rightMargin: rememberBox.indicator.width + rememberBox.spacing
                text: "Necesario para que el backup automático funcione sin pedirte la contraseña cada vez"
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: AppTheme.current.onSurfaceVariant
            }
        }
    }

    SettingsSubheading { text: "Backups guardados" }
    ProgressBar {
        objectName: "backupsLoading"
        Layout.fillWidth: true
        visible: section.viewModel.filesLoading
        indeterminate: true
    }
    StatusLine { objectName: "backupsError"; text: section.viewModel.filesError }
    Label {
        objectName: "noBackups"
        Layout.fillWidth: true
        visible: section.viewModel.filesEmpty
        text: "No hay backups todavía"
        font: AppTheme.bodyMedium
        color: AppTheme.current.onSurfaceVariant
    }
    // The rows' buttons are off while an operation runs.
    ColumnLayout {
        Layout.fillWidth: true
        visible: backupRows.count > 0
        enabled: !section.viewModel.busy
        spacing: section.spacing
        Repeater {
            id: backupRows
            objectName: "backupRows"
            model: section.viewModel.files
            BackupFileDelegate {}
            // The rows are made apart from this file's ids: their requests are connected here.
            onItemAdded: (index, item) => {
                const row = item as BackupFileDelegate
                row.restoreRequested.connect(filename => section.viewModel.requestRestore(filename))
                row.deleteRequested.connect(filename => section.viewModel.requestDelete(filename))
            }
        }
    }
}
