import QtQuick
import QtQuick.Controls
import Lumarest

// A button for a second action beside a panel's main one (test, detect,
// connect, sync now): outlined, as Material 3 draws it, where the style would
// raise a grey block next to the filled button.
Button {
    id: button
    flat: true
    font: AppTheme.labelLarge
    contentItem: ButtonLabel { control: button }

    Rectangle {
        anchors {
            fill: parent
            topMargin: button.topInset
            bottomMargin: button.bottomInset
            leftMargin: button.leftInset
            rightMargin: button.rightInset
        }
        radius: 4
        color: "transparent"
        border.width: 1
        border.color: AppTheme.current.fieldOutline
    }
}
