import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Lumarest

// The confirming button of an action that destroys data (delete, restore over
// the current data): filled in the theme's error colour.
Button {
    id: button
    Material.background: AppTheme.current.error
    Material.foreground: AppTheme.current.onError
    Material.elevation: 0
    font: AppTheme.labelLarge
    contentItem: ButtonLabel { control: button }
}
