pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The import's settings and outcome: the file, the account or card it goes
// to, a CSV's columns, what the preview found, the balance check, the import
// itself and the undo of the last one.
ColumnLayout {
    id: panel
    required property ImportViewModel viewModel
    // Narrow windows fold the CSV's columns away until asked for.
    property bool compact: false
    signal chooseFileRequested()

    readonly property bool hasFile: viewModel.fileName !== ""
    readonly property bool toCard: viewModel.targetKind === ImportViewModel.Card
    readonly property var targetNames: toCard ? viewModel.cardNames : viewModel.accountNames
    // Of the failed lines, those listed; the rest are counted.
    readonly property int failedShown: 5

    spacing: 12

    Label { text: "Archivo"; font: AppTheme.titleMedium; color: AppTheme.current.primary }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Label {
            objectName: "fileNameText"
            Layout.fillWidth: true
            text: panel.hasFile ? panel.viewModel.fileName + " (" + panel.viewModel.formatText + ")" : "Ningún archivo elegido"
            elide: Text.ElideMiddle
            font: AppTheme.bodyLarge
            color: panel.hasFile ? AppTheme.current.onSurface : AppTheme.current.onSurfaceVariant
        }
        SecondaryButton {
            objectName: "chooseFileButton"
            enabled: !panel.viewModel.busy
            text: panel.hasFile ? "Cambiar…" : "Elegir archivo…"
            onClicked: panel.chooseFileRequested()
        }
    }
    Label {
        Layout.fillWidth: true
        visible: !panel.hasFile
        text: "Elige el extracto que descargaste de tu banco (CSV, OFX o QIF). Verás cada movimiento junto a lo que ya tienes registrado antes de importar nada."
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.current.onSurfaceVariant
    }
    ProgressBar {
        objectName: "openingIndicator"
        Layout.fillWidth: true
        visible: panel.viewModel.busy && !panel.viewModel.importing
        indeterminate: true
    }
    Label {
        objectName: "problemText"
        Layout.fillWidth: true
        visible: text !== ""
        text: panel.viewModel.problemText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.current.error
    }

    ColumnLayout {
        objectName: "targetSection"
        Layout.fillWidth: true
        visible: panel.hasFile
        spacing: 8

        Label { text: "Destino"; font: AppTheme.titleMedium; color: AppTheme.current.primary }
        SegmentedSelector {
            objectName: "targetKindSelector"
            Layout.fillWidth: true
            options: ["Cuenta", "Tarjeta"]
            currentIndex: panel.toCard ? 1 : 0
            onChosen: index => {
                const names = index === 1 ? panel.viewModel.cardNames : panel.viewModel.accountNames
                panel.viewModel.setTarget(index === 1 ? ImportViewModel.Card : ImportViewModel.Account,
                                          names.length > 0 ? names[0] : "")
            }
        }
        ChoiceComboBox {
            objectName: "targetBox"
            Layout.fillWidth: true
            model: panel.targetNames
            chosenIndex: panel.targetNames.indexOf(panel.viewModel.targetName)
            onActivated: index => panel.viewModel.setTarget(panel.viewModel.targetKind, panel.targetNames[index])
        }
        Label {
            Layout.fillWidth: true
            visible: panel.viewModel.needsPayingAccount
            text: "Cuenta de la que salieron los pagos de la tarjeta"
            wrapMode: Text.Wrap
            font: AppTheme.labelMedium
            color: AppTheme.current.onSurfaceVariant
        }
        ChoiceComboBox {
            objectName: "payingAccountBox"
            Layout.fillWidth: true
            visible: panel.viewModel.needsPayingAccount
            model: panel.viewModel.accountNames
            chosenIndex: panel.viewModel.accountNames.indexOf(panel.viewModel.payingAccount)
            onActivated: index => panel.viewModel.setPayingAccount(panel.viewModel.accountNames[index])
        }
    }

    CsvColumnsSection {
        Layout.fillWidth: true
        visible: panel.viewModel.isCsv
        viewModel: panel.viewModel
        expanded: !panel.compact || panel.viewModel.problemText !== ""
    }

    ColumnLayout {
        objectName: "summarySection"
        Layout.fillWidth: true
        visible: panel.viewModel.hasPreview
        spacing: 8

        Label { text: "Vista previa"; font: AppTheme.titleMedium; color: AppTheme.current.primary }
        Label {
            objectName: "countsText"
            Layout.fillWidth: true
            text: panel.viewModel.countsText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.current.onSurface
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
            visible: panel.viewModel.failedLines.length > 0
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: "Estas líneas no se pudieron leer: no se importará nada hasta corregir el archivo o sus columnas."
                wrapMode: Text.Wrap
                font: AppTheme.labelLarge
                color: AppTheme.current.error
            }
            Repeater {
                model: panel.viewModel.failedLines.slice(0, panel.failedShown)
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
                visible: panel.viewModel.failedLines.length > panel.failedShown
                text: "… y " + (panel.viewModel.failedLines.length - panel.failedShown) + " más"
                font: AppTheme.bodySmall
                color: AppTheme.current.error
            }
        }
        Label {
            objectName: "ignoredLines"
            Layout.fillWidth: true
            visible: panel.viewModel.ignoredLines.length > 0
            text: "Sin nada que registrar: " + panel.viewModel.ignoredLines.join("; ")
            wrapMode: Text.Wrap
            font: AppTheme.bodySmall
            color: AppTheme.current.onSurfaceVariant
        }
    }

    PrimaryButton {
        objectName: "importButton"
        Layout.fillWidth: true
        visible: panel.viewModel.hasPreview
        enabled: panel.viewModel.canImport && !panel.viewModel.busy
        text: panel.viewModel.importText
        onClicked: panel.viewModel.importLines()
    }
    ProgressBar {
        objectName: "importProgress"
        Layout.fillWidth: true
        visible: panel.viewModel.importing
        value: panel.viewModel.progress
    }

    ColumnLayout {
        objectName: "lastImportSection"
        Layout.fillWidth: true
        Layout.topMargin: 8
        visible: panel.viewModel.canUndo
        spacing: 8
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
