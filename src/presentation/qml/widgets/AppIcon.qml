import QtQuick
import QtQuick.Controls.impl
import Lumarest

// One of the module's outline icons, tinted with `color`.
IconImage {
    required property string iconName
    property int size: 24

    source: AppTheme.icon(iconName)
    sourceSize: Qt.size(size, size)
    width: size
    height: size
    color: AppTheme.current.onSurface
}
