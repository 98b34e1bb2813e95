import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// A sub-heading inside a section of the settings page.
Label {
    Layout.fillWidth: true
    Layout.topMargin: 8
    font: AppTheme.labelLarge
    color: AppTheme.current.onSurface
}
