import QtQuick
import QtQuick.Controls
import Lumarest

// A flat "+ label" button that opens `form`, made with `formProperties`, in a
// bottom sheet on a compact window, and in a centred dialog on wider ones.
Button {
    id: button
    required property string label
    required property Component form
    property var formProperties: ({})
    // A refusal the form cannot show itself.
    signal formFailed(string message)
    readonly property var sheet: SizeClass.isCompact(Window.width) ? bottomSheet : sheetDialog

    flat: true
    text: label
    font: AppTheme.labelLarge
    icon.source: AppTheme.icon("add")
    icon.width: 18
    icon.height: 18
    onClicked: sheet.open()

    BottomSheet {
        id: bottomSheet
        parent: Overlay.overlay
        form: button.form
        formProperties: button.formProperties
        onFormFailed: message => button.formFailed(message)
    }
    SheetDialog {
        id: sheetDialog
        parent: Overlay.overlay
        form: button.form
        formProperties: button.formProperties
        onFormFailed: message => button.formFailed(message)
    }
}
