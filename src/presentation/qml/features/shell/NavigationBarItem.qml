import QtQuick
import QtQuick.Controls
import Lumarest

// One destination of the bottom bar or the rail: its icon on a pill when selected, and its label.
AbstractButton {
    id: item
    required property string iconName
    property bool selected: false

    checkable: false
    contentItem: Column {
        spacing: 4
        topPadding: 12

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 32
            radius: 16
            color: item.selected ? AppTheme.current.indicator : "transparent"

            AppIcon {
                anchors.centerIn: parent
                iconName: item.iconName
                color: item.selected ? AppTheme.current.onIndicator : AppTheme.current.onSurfaceVariant
            }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: item.text
            font: AppTheme.labelMedium
            color: item.selected ? AppTheme.current.onSurface : AppTheme.current.onSurfaceVariant
        }
    }
}
