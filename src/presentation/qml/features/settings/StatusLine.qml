import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// A section's outcome line ("✓ …" or "✗ …"), shown only while set.
Label {
    Layout.fillWidth: true
    visible: text !== ""
    wrapMode: Text.Wrap
    font: AppTheme.bodyMedium
    color: text.startsWith("✗") ? AppTheme.current.error : AppTheme.current.onSurface
}
