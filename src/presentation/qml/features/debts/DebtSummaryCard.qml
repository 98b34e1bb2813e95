import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// One pending total: its caption over the amount in its colour.
Rectangle {
    id: card
    required property string caption
    required property string amount
    required property color tint

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: AppTheme.tint(tint)
    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
        spacing: 2
        Label { text: card.caption; font.pixelSize: 12; color: AppTheme.current.onSurfaceVariant }
        Label { objectName: "amount"; text: card.amount; font.pixelSize: 18; font.bold: true; color: card.tint }
    }
}
