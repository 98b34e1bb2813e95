import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The scaffold around the current branch: app bar, the branch's own stack,
// the add button and the bottom navigation bar.
Page {
    id: shell
    // [{ path, label, icon, screen }], in tab order.
    required property var branches
    property int currentIndex: 0
    readonly property string currentPath: branches[currentIndex].path

    signal routeRequested(string path)

    // Another tab keeps the state of the one left; the selected tab goes back
    // to its initial page.
    function selectBranch(index) {
        if (index === currentIndex) branchStack(index).pop(null)
        else currentIndex = index
    }

    function branchStack(index) {
        return stacks.itemAt(index)
    }

    header: ShellAppBar {
        onAssistantRequested: shell.routeRequested("/chat")
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: shell.currentIndex

        Repeater {
            id: stacks
            model: shell.branches
            // Each branch has its own navigation stack, kept while other tabs show.
            StackView {
                required property var modelData
                initialItem: modelData.screen
            }
        }
    }

    FloatingActionButton {
        objectName: "addButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        iconName: "add"
        tooltip: "Agregar movimiento"
        onClicked: shell.routeRequested("/add")
    }

    footer: NavigationBar {
        branches: shell.branches
        currentIndex: shell.currentIndex
        onBranchSelected: index => shell.selectBranch(index)
    }
}
