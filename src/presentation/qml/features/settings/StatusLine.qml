import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// A section's outcome line ("✓ …" or "✗ …"), shown only while set.
Label {
    readonly property SignColors signs: SignColors {}
    Layout.fillWidth: true
    visible: text !== ""
    wrapMode: Text.Wrap
    font: AppTheme.bodyMedium
    color: text.startsWith("✗") ? signs.negative : AppTheme.current.onSurface
}
