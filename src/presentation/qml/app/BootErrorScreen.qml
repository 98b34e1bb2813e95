import QtQuick
import QtQuick.Controls
import Lumarest

// Shown when start-up failed, until the application is restarted.
Item {
    id: screen
    required property string text

    Label {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: screen.text
        font: AppTheme.bodyLarge
        color: AppTheme.current.onSurface
    }
}
