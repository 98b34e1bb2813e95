import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// One transaction: description, date · account · card, and the signed amount.
// Swiping it to the left reveals the delete strip and asks for confirmation.
SwipeDelegate {
    id: row
    required property string transactionId
    required property string title
    required property string subtitle
    required property string amountText
    required property bool income
    signal deleteRequested(var row)

    objectName: "row_" + transactionId
    padding: 12
    leftPadding: 16
    rightPadding: 16

    contentItem: RowLayout {
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: row.title
                elide: Text.ElideRight
                font: AppTheme.bodyLarge
                color: AppTheme.current.onSurface
            }
            Label {
                Layout.fillWidth: true
                text: row.subtitle
                elide: Text.ElideRight
                font: AppTheme.bodySmall
                color: AppTheme.current.onSurfaceVariant
            }
        }
        Label {
            text: row.amountText
            font.bold: true
            color: row.income ? AppTheme.current.income : AppTheme.current.expense
        }
    }

    swipe.right: Rectangle {
        width: parent.width
        height: parent.height
        color: AppTheme.current.error
        AppIcon {
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            iconName: "delete"
            color: AppTheme.current.onError
        }
    }
    swipe.onCompleted: row.deleteRequested(row)
    ListView.onReused: swipe.close()
}
