import QtQuick
import QtQuick.Controls
import Lumarest

// The base of every dialog: modal, above the whole window, over the same dark
// scrim as the sheets. The style's own backdrop would lighten the dark theme.
Dialog {
    parent: Overlay.overlay
    modal: true
    Overlay.modal: Rectangle { color: AppTheme.scrim }
}
