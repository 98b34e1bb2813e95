import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// A section's long step under way: its line ("Restaurando… 45 %") over a
// determinate bar. Bound to a section's progress, progressText and progressVisible.
ColumnLayout {
    id: root
    property string text
    property real value

    Layout.fillWidth: true
    spacing: 4

    Label {
        Layout.fillWidth: true
        text: root.text
        font: AppTheme.bodySmall
        color: AppTheme.current.onSurfaceVariant
    }
    ProgressBar {
        Layout.fillWidth: true
        from: 0
        to: 1
        value: root.value
    }
}
