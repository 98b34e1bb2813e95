import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Lumarest

// The shell's add button: a rounded square in the brand orange with a white icon.
RoundButton {
    id: fab
    required property string iconName
    required property string tooltip

    width: 56
    height: 56
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    radius: 16
    display: AbstractButton.IconOnly
    text: tooltip
    icon.source: AppTheme.icon(iconName)
    icon.color: AppTheme.fabForeground
    icon.width: 24
    icon.height: 24
    Material.background: AppTheme.fabBackground
    Material.elevation: 6
    ToolTip.text: tooltip
    ToolTip.visible: hovered || pressed
    ToolTip.delay: 500
}
