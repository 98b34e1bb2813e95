import QtQuick
import QtQuick.Controls
import Lumarest

// A row of the "Más" list: leading icon and title, with an optional divider above.
ItemDelegate {
    id: row
    required property string title
    required property string iconName
    required property string path
    property bool dividerAbove: false

    objectName: "more:" + path
    width: ListView.view ? ListView.view.width : implicitWidth
    topInset: dividerAbove ? 9 : 0
    topPadding: dividerAbove ? 21 : 12
    bottomPadding: 12
    leftPadding: 16
    spacing: 16
    text: title
    font: AppTheme.bodyLarge
    icon.source: AppTheme.icon(iconName)
    icon.color: AppTheme.current.onSurfaceVariant
    icon.width: 24
    icon.height: 24

    Rectangle {
        visible: row.dividerAbove
        width: parent.width
        height: 1
        y: 4
        color: AppTheme.current.outline
    }
}
