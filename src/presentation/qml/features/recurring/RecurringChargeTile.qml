import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumarest

// One recurring charge or instalment plan: its title with the remove button,
// origin, mode and amount, and "Aplicar ahora" for a manual charge.
Rectangle {
    id: tile
    required property string chargeId
    required property string title
    required property string origin
    required property string mode
    required property string amountLine
    required property bool manual
    signal removeRequested()
    signal applyNowRequested()

    implicitHeight: content.implicitHeight + 24
    radius: 8
    color: AppTheme.current.surfaceContainer

    ColumnLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: tile.title
                font.bold: true
                font.pixelSize: 15
                elide: Text.ElideRight
                color: AppTheme.current.onSurface
            }
            ToolButton {
                objectName: "removeChargeButton"
                text: "✕"
                font.pixelSize: 14
                Material.foreground: AppTheme.current.error
                implicitWidth: 32
                implicitHeight: 32
                ToolTip.visible: hovered
                ToolTip.text: "Eliminar"
                onClicked: tile.removeRequested()
            }
        }
        Label { text: tile.origin; color: AppTheme.current.onSurfaceVariant; font: AppTheme.bodySmall }
        Label { text: tile.mode; color: AppTheme.current.onSurfaceVariant; font: AppTheme.bodySmall }
        Label { text: tile.amountLine; color: AppTheme.current.onSurface; font: AppTheme.labelLarge }
        Button {
            objectName: "applyNowButton"
            visible: tile.manual
            text: "Aplicar ahora"
            flat: true
            font: AppTheme.labelLarge
            onClicked: tile.applyNowRequested()
        }
    }
}
