import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Lumarest

// A button's text in the theme's colours. The style writes a highlighted
// button's text in white, unreadable on the dark theme's pale primary; here it
// takes the theme's on-primary colour instead.
Label {
    required property Item control  // the button (typed loosely: the style swaps the control types)

    text: control.text
    font: control.font
    elide: Text.ElideRight
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: !control.enabled ? control.Material.hintTextColor
         : control.highlighted && !control.flat ? AppTheme.current.onPrimary
         : control.Material.foreground
}
