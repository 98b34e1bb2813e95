import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// A card's usage this cycle: name, usage banner, bar and available amount, in a
// frame of the card's colour. Shared by the dashboard and the wallet: the
// required properties are the roles of CardUsageRow (presentation/shared/card_usage.h);
// `aboveBar` and `belowAvailable` take optional extra content.
Rectangle {
    id: tile
    required property string name
    required property string cardColor
    required property string bannerText
    required property int bannerLevel  // a StatusLevel
    required property real barFraction
    required property string availableText
    property alias aboveBar: aboveBarSlot.data
    property alias belowAvailable: belowAvailableSlot.data

    implicitHeight: content.implicitHeight + 32
    radius: 8
    color: AppTheme.current.surfaceContainer
    border.width: 4
    border.color: tile.cardColor

    ColumnLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        spacing: 8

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
            Label { text: "💳"; font.pixelSize: 16 }
        }

        Rectangle {
            objectName: "usageBanner"
            visible: tile.bannerText !== ""
            Layout.fillWidth: true
            implicitHeight: bannerLabel.implicitHeight + 12
            radius: 8
            readonly property color levelColor: AppTheme.statusColor(tile.bannerLevel)
            // The tint and the border carry the level's colour; the text keeps the theme's.
            color: AppTheme.tint(levelColor)
            border.color: levelColor
            Label {
                id: bannerLabel
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 8 }
                text: tile.bannerText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: AppTheme.current.onSurface
                wrapMode: Text.Wrap
            }
        }

        ColumnLayout { id: aboveBarSlot; Layout.fillWidth: true; visible: children.length > 0 }

        ProgressBar {
            Layout.fillWidth: true
            value: tile.barFraction
        }

        Label {
            text: tile.availableText
            color: AppTheme.current.onSurfaceVariant
        }

        ColumnLayout { id: belowAvailableSlot; Layout.fillWidth: true; visible: children.length > 0 }
    }
}
