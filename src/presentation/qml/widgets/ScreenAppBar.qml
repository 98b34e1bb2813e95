import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The app bar of a full-screen route: a back arrow and the screen's title.
ToolBar {
    id: bar
    required property string title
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
        Label {
            Layout.fillWidth: true
            text: bar.title
            font: AppTheme.titleLarge
            color: AppTheme.current.onSurface
            elide: Text.ElideRight
        }
    }
}
