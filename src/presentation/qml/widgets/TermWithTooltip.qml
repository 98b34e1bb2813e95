import QtQuick
import QtQuick.Controls
import Lumarest

// A term followed by a small help icon whose tooltip explains it, shown on hover
// or on a long press. Only as wide as it needs.
Row {
    id: row
    required property string term
    required property string explanation
    property alias font: termLabel.font
    property alias color: termLabel.color
    readonly property alias tooltip: tip

    spacing: 4

    Label {
        id: termLabel
        anchors.verticalCenter: parent.verticalCenter
        text: row.term
    }

    AppIcon {
        id: helpIcon
        anchors.verticalCenter: parent.verticalCenter
        iconName: "help"
        size: 14
        color: AppTheme.current.onSurfaceVariant

        HoverHandler {
            id: hover
            onHoveredChanged: hovered ? tip.open() : tip.close()
        }
        TapHandler {
            onLongPressed: tip.open()
        }
        ToolTip {
            id: tip
            text: row.explanation
            // A tooltip opened by touch goes away by itself.
            timeout: hover.hovered ? -1 : 3000
        }
    }
}
