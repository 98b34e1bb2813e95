import QtQuick
import QtQuick.Controls
import Lumarest

// A flat "+ label" button that opens `form` in a bottom sheet.
Button {
    id: button
    required property string label
    required property Component form
    readonly property alias sheet: sheet

    flat: true
    text: label
    font: AppTheme.labelLarge
    icon.source: AppTheme.icon("add")
    icon.width: 18
    icon.height: 18
    onClicked: sheet.open()

    BottomSheet {
        id: sheet
        parent: Overlay.overlay
        form: button.form
    }
}
