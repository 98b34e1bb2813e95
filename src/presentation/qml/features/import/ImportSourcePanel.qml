pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// Where the import comes from and goes to: the file, the account or card,
// the paying account of card payments, a CSV's columns and a QIF's date order.
ColumnLayout {
    id: panel
    required property ImportViewModel viewModel
    // Narrow windows fold the CSV's columns away until asked for.
    property bool compact: false
    signal chooseFileRequested()

    readonly property bool hasFile: viewModel.fileName !== ""
    readonly property bool toCard: viewModel.targetKind === ImportViewModel.Card
    readonly property var targetNames: toCard ? viewModel.cardNames : viewModel.accountNames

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
        NameSelector {
            objectName: "targetField"
            label: panel.toCard ? "Tarjeta" : "Cuenta"
            names: panel.targetNames
            value: panel.viewModel.targetName
            onChosen: name => panel.viewModel.setTarget(panel.viewModel.targetKind, name)
        }
        NameSelector {
            objectName: "payingAccountField"
            visible: panel.viewModel.needsPayingAccount
            label: "Cuenta de la que salieron los pagos de la tarjeta"
            names: panel.viewModel.accountNames
            value: panel.viewModel.payingAccount
            onChosen: name => panel.viewModel.setPayingAccount(name)
        }
    }

    // A QIF says nothing of its dates' order: read from the dates themselves unless chosen.
    RowLayout {
        objectName: "qifDatesRow"
        Layout.fillWidth: true
        visible: panel.viewModel.isQif
        spacing: 8
        Label {
            Layout.preferredWidth: 120
            text: "Fechas"
            font: AppTheme.bodyMedium
            color: AppTheme.current.onSurfaceVariant
        }
        ChoiceComboBox {
            objectName: "qifDateOrderBox"
            Layout.fillWidth: true
            model: ["Según el archivo", "día/mes/año", "mes/día/año", "año-mes-día"]
            chosenIndex: panel.viewModel.dateOrder + 1
            onActivated: index => panel.viewModel.setDateOrder(index - 1)
        }
    }

    CsvColumnsSection {
        Layout.fillWidth: true
        visible: panel.viewModel.isCsv
        viewModel: panel.viewModel
        expanded: !panel.compact || panel.viewModel.problemText !== ""
    }
}
