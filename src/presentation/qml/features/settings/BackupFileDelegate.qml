import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// One row of "Backups guardados": the file name, its moment and size, and the
// restore and delete buttons (off with the row while an operation runs).
RowLayout {
    id: row
    required property string filename
    required property string details
    signal restoreRequested(string filename)
    signal deleteRequested(string filename)

    Layout.fillWidth: true
    spacing: 4

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Label {
            Layout.fillWidth: true
            text: row.filename
            elide: Text.ElideMiddle
            font: AppTheme.bodyMedium
            color: AppTheme.current.onSurface
        }
        Label {
            Layout.fillWidth: true
            text: row.details
            elide: Text.ElideRight
            font: AppTheme.bodySmall
            color: AppTheme.current.onSurfaceVariant
        }
    }
    IconToolButton {
        objectName: "restore_" + row.filename
        iconName: "history"
        tooltip: "Restaurar"
        onClicked: row.restoreRequested(row.filename)
    }
    IconToolButton {
        objectName: "delete_" + row.filename
        iconName: "delete"
        tooltip: "Eliminar"
        onClicked: row.deleteRequested(row.filename)
    }
}
