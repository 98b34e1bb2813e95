import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The Loaders' components reach this file's ids. Qt 6.4 cannot create them as
// bound components in a Loader, so qmllint's unqualified-access check is off
// for this file.
// qmllint disable unqualified

// The scaffold around the current branch. On a compact (phone-wide) window: the
// app bar with the assistant, the branch's own stack, the floating add button
// and the bottom navigation bar. On wider windows the navigation rail holds the
// add button, the destinations and the assistant, and the branch takes the rest.
Page {
    id: shell
    // [{ path, label, icon, screen }], in tab order.
    required property var branches
    property int currentIndex: 0
    readonly property string currentPath: branches[currentIndex].path
    readonly property bool compact: SizeClass.isCompact(width)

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

    // An unloaded Loader keeps its last size, so the bars' heights follow what they hold.
    header: Loader {
        active: shell.compact
        height: active ? implicitHeight : 0
        sourceComponent: ShellAppBar {
            onAssistantRequested: shell.routeRequested("/chat")
        }
    }

    Loader {
        id: rail
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        active: !shell.compact
        width: active ? implicitWidth : 0
        sourceComponent: NavigationRail {
            branches: shell.branches
            currentIndex: shell.currentIndex
            onBranchSelected: index => shell.selectBranch(index)
            onAddRequested: shell.routeRequested("/add")
            onAssistantRequested: shell.routeRequested("/chat")
        }
    }

    StackLayout {
        anchors { fill: parent; leftMargin: rail.width }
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

    Loader {
        anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
        active: shell.compact
        sourceComponent: FloatingActionButton {
            objectName: "addButton"
            iconName: "add"
            tooltip: "Agregar movimiento"
            onClicked: shell.routeRequested("/add")
        }
    }

    footer: Loader {
        active: shell.compact
        height: active ? implicitHeight : 0
        sourceComponent: NavigationBar {
            branches: shell.branches
            currentIndex: shell.currentIndex
            onBranchSelected: index => shell.selectBranch(index)
        }
    }
}
