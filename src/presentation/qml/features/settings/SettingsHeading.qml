import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The heading that opens a section of the settings page.
Label {
    Layout.fillWidth: true
    Layout.topMargin: 12
    font: AppTheme.titleMedium
    color: AppTheme.current.primary
}
