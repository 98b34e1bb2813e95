pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumarest

// The bottom bar with one destination per branch of the shell.
Rectangle {
    id: bar
    required property var branches
    required property int currentIndex
    signal branchSelected(int index)

    implicitHeight: 80
    color: AppTheme.current.surfaceContainer

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: bar.branches
            NavigationBarItem {
                required property var modelData
                required property int index
                Layout.fillWidth: true
                Layout.fillHeight: true
                objectName: "tab:" + modelData.path
                text: modelData.label
                iconName: modelData.icon
                selected: index === bar.currentIndex
                onClicked: bar.branchSelected(index)
            }
        }
    }
}
