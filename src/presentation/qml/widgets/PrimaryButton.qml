import QtQuick
import QtQuick.Controls
import Lumarest

// The filled button of a form or panel: the action it exists for.
Button {
    id: button
    highlighted: true
    font: AppTheme.labelLarge
    contentItem: ButtonLabel { control: button }
}
