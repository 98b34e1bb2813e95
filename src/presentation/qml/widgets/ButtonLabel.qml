import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Templates as T
import Lumarest

// A button's text in the theme's colours. The style writes a highlighted
// button's text in white, unreadable on the dark theme's pale primary; here it
// takes the theme's on-primary colour instead.
Label {
    required property T.Button control  // the style's own button type derives from T.Button

    text: control.text
    font: control.font
    elide: Text.ElideRight
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: !control.enabled ? control.Material.hintTextColor
         : control.highlighted && !control.flat ? AppTheme.current.onPrimary
         : control.Material.foreground
}
