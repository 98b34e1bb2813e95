import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// One debt: name and status, counterpart, pending amount with its editor, the
// status button, and for a pending debt the pay or collect panel.
Rectangle {
    id: tile
    required property string debtId
    required property string name
    required property string statusChip
    required property string counterpart
    required property string description
    required property string amountText
    required property string amountEdit
    required property string statusButton
    required property string settle  // "pay", "collect" or "" when none is offered
    required property string settleButton
    required property DebtsViewModel viewModel
    // The panel: closed, or open with the chosen account and the typed amount.
    property bool panelOpen: false
    property string panelAccount: ""
    readonly property alias panelAmountField: amountField
    signal amountEditRequested()

    function closePanel() {
        panelOpen = false
        panelAccount = ""
        amountField.clear()
    }

    implicitHeight: content.implicitHeight + 24
    radius: 8
    color: AppTheme.current.surfaceContainer

    Connections {
        target: tile.viewModel
        function onSettled(id) { if (id === tile.debtId) tile.closePanel() }
    }

    ColumnLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: tile.name
                font.bold: true
                font.pixelSize: 15
                elide: Text.ElideRight
                color: AppTheme.current.onSurface
            }
            Chip { objectName: "statusChip"; text: tile.statusChip }
        }
        Label { text: tile.counterpart; color: AppTheme.current.onSurface; font: AppTheme.bodyMedium }
        Label {
            Layout.fillWidth: true
            visible: tile.description !== ""
            text: tile.description
            wrapMode: Text.Wrap
            color: AppTheme.current.onSurfaceVariant
            font: AppTheme.bodySmall
        }
        EditableValueRow {
            objectName: "amountRow"
            Layout.fillWidth: true
            caption: "Saldo pendiente"
            value: tile.amountText
            onEditRequested: tile.amountEditRequested()
        }
        Flow {
            Layout.fillWidth: true
            spacing: 4
            Button {
                objectName: "statusButton"
                text: tile.statusButton
                flat: true
                font: AppTheme.labelLarge
                onClicked: tile.viewModel.toggleStatus(tile.debtId)
            }
            Button {
                objectName: "settleButton"
                visible: tile.settle !== ""
                text: tile.settleButton
                flat: true
                font: AppTheme.labelLarge
                onClicked: tile.panelOpen = true
            }
        }
        ColumnLayout {
            objectName: "settlePanel"
            Layout.fillWidth: true
            visible: tile.panelOpen
            spacing: 8
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTheme.current.outline }
            LabeledComboBox {
                objectName: "accountBox"
                label: "Cuenta"
                clearable: false
                choices: tile.viewModel.accountNames
                chosenIndex: tile.viewModel.accountNames.indexOf(tile.panelAccount) // qmllint disable type
                onChosen: index => tile.panelAccount = tile.viewModel.accountNames[index]
            }
            LabeledTextField {
                id: amountField
                objectName: "panelAmountField"
                    label: "Monto"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                Button { objectName: "cancelPanelButton"; text: "Cancelar"; flat: true; onClicked: tile.closePanel() }
                PrimaryButton {
                    objectName: "confirmPanelButton"
                    text: "Confirmar"
                    onClicked: tile.viewModel.settle(tile.debtId, tile.panelAccount, amountField.text)
                }
            }
        }
    }
}
