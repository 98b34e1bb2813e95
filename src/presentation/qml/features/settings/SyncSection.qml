import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// "Sincronización": the automatic-sync switch, the last sync and "Sincronizar ahora".
ColumnLayout {
    id: section
    required property SyncSettingsViewModel viewModel
    required property BackupPasswordDialog passwordDialog
    required property SyncConflictDialog conflictDialog

    Layout.fillWidth: true
    spacing: 12

    Connections {
        target: section.viewModel
        // A password typed here is for this sync only.
        function onPasswordNeeded() { section.passwordDialog.ask(false, password => section.viewModel.syncWith(password)) }
        function onConflictFound() { section.conflictDialog.ask() }
    }
    Connections {
        target: section.conflictDialog
        function onChose(resolution) { section.viewModel.resolveConflict(resolution) }
        function onCancelled() { section.viewModel.cancelConflict() }
    }

    SwitchDelegate {
        id: syncSwitch
        objectName: "syncSwitch"
        Layout.fillWidth: true
        leftPadding: 0
        // The text also puts the indicator at the end of the row.
        text: "Sincronización automática"
        enabled: section.viewModel.providerChosen
        checked: section.viewModel.syncEnabled
        onToggled: section.viewModel.chooseSyncEnabled(checked)
        contentItem: ColumnLayout {
            spacing: 2
            Label {
                Layout.fillWidth: true
                Layout.rightMargin: syncSwitch.indicator.width + syncSwitch.spacing
                text: syncSwitch.text
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.current.onSurface
                opacity: syncSwitch.enabled ? 1 : 0.5
            }
            Label {
                Layout.fillWidth: true
                Layout.rightMargin: syncSwitch.indicator.width + syncSwitch.spacing
                text: "Al abrir o cerrar la app, mantiene tus datos al día con el último dispositivo usado. Distinta de los backups manuales de arriba."
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: AppTheme.current.onSurfaceVariant
                opacity: syncSwitch.enabled ? 1 : 0.5
            }
        }
    }

    Label {
        objectName: "syncNeedsProvider"
        Layout.fillWidth: true
        visible: !section.viewModel.providerChosen
        text: "Conecta un proveedor de nube en Backup para activar esto"
        wrapMode: Text.Wrap
        font: AppTheme.bodySmall
        color: AppTheme.current.onSurfaceVariant
    }

    Label {
        objectName: "lastSyncLine"
        Layout.fillWidth: true
        visible: text !== ""
        text: section.viewModel.lastSyncText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.current.onSurfaceVariant
    }

    SectionProgress {
        objectName: "syncProgress"
        visible: section.viewModel.progressVisible
        text: section.viewModel.progressText
        value: section.viewModel.progress
    }
    StatusLine { objectName: "syncStatus"; text: section.viewModel.status }

    SecondaryButton {
        objectName: "syncNowButton"
        enabled: !section.viewModel.busy && section.viewModel.providerChosen
        text: section.viewModel.busy ? "Sincronizando…" : "Sincronizar ahora"
        onClicked: section.viewModel.syncNow()
    }
}
