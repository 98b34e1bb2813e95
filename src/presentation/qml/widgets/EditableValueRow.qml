import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// An editable figure: its caption, its current value and a text button "Editar".
RowLayout {
    id: row
    required property string caption
    required property string value
    signal editRequested()

    spacing: 8
    Label {
        text: row.caption
        color: AppTheme.current.onSurfaceVariant
        font: AppTheme.bodyMedium
    }
    Item { Layout.fillWidth: true }
    Label {
        text: row.value
        font: AppTheme.labelLarge
        color: AppTheme.current.onSurface
    }
    Button {
        objectName: "editButton"
        text: "Editar"
        flat: true
        font: AppTheme.labelLarge
        onClicked: row.editRequested()
    }
}
