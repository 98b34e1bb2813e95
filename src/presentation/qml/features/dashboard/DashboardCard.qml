import QtQuick
import QtQuick.Layouts
import Lumarest

// The rounded panel each dashboard section sits in; children go in a column.
Rectangle {
    id: card
    default property alias content: column.data
    property alias spacing: column.spacing
    property color tint: AppTheme.current.surfaceContainer

    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: tint

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        spacing: 8
    }
}
