import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The app bar of a full-screen route: a back arrow, the screen's title and,
// when given, a line in small type under it.
ToolBar {
    id: bar
    required property string title
    property string subtitle: ""
    signal backRequested()

    implicitHeight: 64
    background: Rectangle { color: AppTheme.current.surface }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 16
        spacing: 4

        IconToolButton {
            objectName: "backButton"
            iconName: "arrow_back"
            tooltip: "Atrás"
            onClicked: bar.backRequested()
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                Layout.fillWidth: true
                text: bar.title
                font: AppTheme.titleLarge
                color: AppTheme.current.onSurface
                elide: Text.ElideRight
            }
            Label {
                objectName: "subtitle"
                Layout.fillWidth: true
                visible: bar.subtitle !== ""
                text: bar.subtitle
                font: AppTheme.bodySmall
                color: AppTheme.current.onSurfaceVariant
                elide: Text.ElideRight
            }
        }
    }
}
