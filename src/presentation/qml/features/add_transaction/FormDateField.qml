import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The transaction's day, dd/MM/yyyy; tapping it opens the date picker.
ColumnLayout {
    id: field
    required property AddTransactionViewModel viewModel
    readonly property alias picker: picker
    spacing: 2

    Label { text: "Fecha"; font: AppTheme.labelMedium; color: AppTheme.current.onSurfaceVariant }
    ItemDelegate {
        id: dateField
        objectName: "dateField"
        Layout.fillWidth: true
        leftPadding: 12
        text: field.viewModel.dateText
        icon.source: AppTheme.icon("calendar_today")
        icon.color: AppTheme.current.onSurfaceVariant
        font: AppTheme.bodyLarge
        onClicked: picker.openOn(field.viewModel.date) // qmllint disable type
        background: FieldFrame { focused: dateField.activeFocus; hovered: dateField.hovered }
    }

    DatePickerDialog {
        id: picker
        onPicked: date => field.viewModel.date = date
    }
}
