import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The shell's app bar: the application's name and the assistant button.
ToolBar {
    id: bar
    signal assistantRequested()

    implicitHeight: 64
    background: Rectangle { color: AppTheme.current.surface }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 4

        Label {
            Layout.fillWidth: true
            text: "Lumarest"
            font: AppTheme.titleLarge
            color: AppTheme.current.onSurface
        }
        IconToolButton {
            objectName: "assistantButton"
            iconName: "smart_toy"
            iconColor: AppTheme.orange
            tooltip: "Preguntar al asistente"
            onClicked: bar.assistantRequested()
        }
    }
}
