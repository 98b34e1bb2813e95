pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumarest

// The shell's navigation on medium and wide windows, down the left edge: the
// add button at the top, one destination per branch, the assistant at the foot.
Rectangle {
    id: rail
    required property var branches
    required property int currentIndex
    signal branchSelected(int index)
    signal addRequested()
    signal assistantRequested()

    implicitWidth: 80
    color: AppTheme.current.surfaceContainer

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 16
        anchors.bottomMargin: 16
        spacing: 4

        FloatingActionButton {
            objectName: "addButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 24
            iconName: "add"
            tooltip: "Agregar movimiento"
            onClicked: rail.addRequested()
        }
        Repeater {
            model: rail.branches
            NavigationBarItem {
                required property var modelData
                required property int index
                Layout.fillWidth: true
                Layout.preferredHeight: 72
                objectName: "tab:" + modelData.path
                text: modelData.label
                iconName: modelData.icon
                selected: index === rail.currentIndex
                onClicked: rail.branchSelected(index)
            }
        }
        Item { Layout.fillHeight: true }
        IconToolButton {
            objectName: "assistantButton"
            Layout.alignment: Qt.AlignHCenter
            iconName: "smart_toy"
            iconColor: AppTheme.orange
            tooltip: "Preguntar al asistente"
            onClicked: rail.assistantRequested()
        }
    }
}
