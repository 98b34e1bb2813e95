import QtQuick
import QtQuick.Controls.impl
import Lumarest

// One of the module's outline icons, tinted with `color`.
IconImage {
    required property string iconName
    property int size: 24

    source: AppTheme.icon(iconName)
    sourceSize.width: size
    sourceSize.height: size
    width: size
    height: size
    color: AppTheme.current.onSurface
}
