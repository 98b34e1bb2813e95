import QtQuick
import QtQuick.Controls
import Lumarest

// An app-bar action: an icon with a tooltip that also names it for accessibility.
ToolButton {
    id: button
    required property string iconName
    required property string tooltip
    property color iconColor: AppTheme.current.onSurface

    display: AbstractButton.IconOnly
    text: tooltip
    icon.source: AppTheme.icon(iconName)
    icon.color: iconColor
    icon.width: 24
    icon.height: 24
    ToolTip.text: tooltip
    ToolTip.visible: hovered || pressed
    ToolTip.delay: 500
}
