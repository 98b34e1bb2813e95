pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// What the preview found and what to do with it: the counts, the balance
// check, the lines that cannot be read, the import with its progress, and
// the undo of the last import.
ColumnLayout {
    id: panel
    required property ImportViewModel viewModel
    // Wide windows put the import button beside the counts.
    property bool wide: false
    // Of the failed lines, those listed; the rest are counted.
    readonly property int failedShown: 5
    readonly property var failedLines: viewModel.failedLines
    readonly property var ignoredLines: viewModel.ignoredLines

    spacing: 8

    GridLayout {
        Layout.fillWidth: true
        visible: panel.viewModel.hasPreview
        columns: panel.wide ? 2 : 1
        columnSpacing: 16
        rowSpacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label { text: "Vista previa"; font: AppTheme.titleMedium; color: AppTheme.current.primary }
            Label {
                objectName: "countsText"
                Layout.fillWidth: true
                text: panel.viewModel.countsText
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.current.onSurface
            }
        }
        PrimaryButton {
            objectName: "importButton"
            Layout.fillWidth: !panel.wide
            Layout.alignment: Qt.AlignBottom
            enabled: panel.viewModel.canImport && !panel.viewModel.busy
            text: panel.viewModel.importText
            onClicked: panel.viewModel.importLines()
        }
    }
    ProgressBar {
        objectName: "importProgress"
        Layout.fillWidth: true
        visible: panel.viewModel.importing
        value: panel.viewModel.progress
    }

    Rectangle {
        objectName: "balanceCheck"
        Layout.fillWidth: true
        visible: panel.viewModel.hasBalance
        implicitHeight: balanceLabel.implicitHeight + 24
        radius: 8
        color: AppTheme.tint(panel.viewModel.balanceAgrees ? AppTheme.current.fine : AppTheme.current.warning)
        Label {
            id: balanceLabel
            x: 12
            y: 12
            width: parent.width - 24
            text: panel.viewModel.balanceText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.current.onSurface
        }
    }

    ColumnLayout {
        objectName: "failedLines"
        Layout.fillWidth: true
        visible: panel.failedLines.length > 0
        spacing: 2
        Label {
            Layout.fillWidth: true
            text: "Estas líneas no se pudieron leer: no se importará nada hasta corregir el archivo o sus columnas."
            wrapMode: Text.Wrap
            font: AppTheme.labelLarge
            color: AppTheme.current.error
        }
        Repeater {
            model: panel.failedLines.slice(0, panel.failedShown)
            Label {
                required property string modelData
                Layout.fillWidth: true
                text: modelData
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: AppTheme.current.error
            }
        }
        Label {
            Layout.fillWidth: true
            visible: panel.failedLines.length > panel.failedShown
            text: "… y " + (panel.failedLines.length - panel.failedShown) + " más"
            font: AppTheme.bodySmall
            color: AppTheme.current.error
        }
    }
    Label {
        objectName: "ignoredLines"
        Layout.fillWidth: true
        visible: panel.ignoredLines.length > 0
        text: "Sin nada que registrar: " + panel.ignoredLines.join("; ")
        wrapMode: Text.Wrap
        font: AppTheme.bodySmall
        color: AppTheme.current.onSurfaceVariant
    }

    RowLayout {
        objectName: "lastImportSection"
        Layout.fillWidth: true
        visible: panel.viewModel.canUndo
        spacing: 12
        Label {
            Layout.fillWidth: true
            text: panel.viewModel.lastImportText
            wrapMode: Text.Wrap
            font: AppTheme.bodySmall
            color: AppTheme.current.onSurfaceVariant
        }
        SecondaryButton {
            objectName: "undoImportButton"
            enabled: !panel.viewModel.busy
            text: "Deshacer importación"
            onClicked: panel.viewModel.undoLastImport()
        }
    }
}
