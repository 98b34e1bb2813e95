import QtQuick
import QtQuick.Controls
import Lumarest

// A dashboard section's heading.
Label {
    font: AppTheme.titleMedium
    color: AppTheme.current.onSurface
}
