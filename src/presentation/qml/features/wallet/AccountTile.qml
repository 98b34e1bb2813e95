pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumarest

// One account: name and owner chip, balance with its editor, owner selector,
// latest movements and the delete button.
Rectangle {
    id: tile
    required property string accountId
    required property string name
    required property string accountColor
    required property string balanceText
    required property string balanceEdit
    required property bool third
    required property string ownerChip
    required property RowModel movements
    signal balanceEditRequested()
    signal ownerChosen(bool third)
    signal removeRequested()

    implicitHeight: content.implicitHeight + 24
    radius: 8
    color: AppTheme.current.surfaceContainer
    border.width: 4
    border.color: tile.accountColor


    ColumnLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16; topMargin: 12 }
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: tile.name
                font.pixelSize: 16
                font.bold: true
                elide: Text.ElideRight
                color: AppTheme.current.onSurface
            }
            Chip { text: tile.ownerChip }
        }
        EditableValueRow {
            objectName: "balanceRow"
            Layout.fillWidth: true
            caption: "Saldo"
            value: tile.balanceText
            onEditRequested: tile.balanceEditRequested()
        }
        SegmentedSelector {
            objectName: "ownerSelector"
            Layout.fillWidth: true
            Layout.maximumWidth: 360
            options: ["Propia", "De terceros"]
            currentIndex: tile.third ? 1 : 0
            onChosen: index => tile.ownerChosen(index === 1)
        }
        ColumnLayout {
            objectName: "recentMovements"
            Layout.fillWidth: true
            visible: tile.movements.count > 0
            spacing: 2
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTheme.current.outline; Layout.topMargin: 4 }
            Label {
                text: "MOVIMIENTOS RECIENTES"
                font.pixelSize: 11
                font.letterSpacing: 0.5
                color: AppTheme.current.onSurfaceVariant
                Layout.topMargin: 4
            }
            Repeater {
                model: tile.movements
                delegate: RowLayout {
                    id: movement
                    required property string date
                    required property string description
                    required property string amountText
                    required property bool income
                    Layout.fillWidth: true
                    Label {
                        Layout.fillWidth: true
                        text: movement.date + " · " + movement.description
                        elide: Text.ElideRight
                        font: AppTheme.bodySmall
                        color: AppTheme.current.onSurface
                    }
                    Label {
                        text: movement.amountText
                        font: AppTheme.labelMedium
                        color: movement.income ? AppTheme.current.income : AppTheme.current.expense
                    }
                }
            }
        }
        Button {
            objectName: "removeAccountButton"
            flat: true
            text: "Eliminar cuenta"
            Material.foreground: AppTheme.current.error
            font: AppTheme.labelLarge
            onClicked: tile.removeRequested()
        }
    }
}
