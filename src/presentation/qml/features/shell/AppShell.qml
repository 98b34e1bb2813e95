import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The scaffold around the current branch. On a compact (phone-wide) window: the
// app bar with the assistant, the branch's own stack, the floating add button
// and the bottom navigation bar. On wider windows the navigation rail holds the
// add button, the destinations and the assistant, and the branch takes the rest.
Page {
    id: shell
    // [{ path, label, icon, screen }], in tab order; screen is the tab's first page.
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

    // The initial properties of the rail and the bar, kept bound to the shell's.
    function navigationProperties() {
        return { branches: Qt.binding(() => shell.branches), currentIndex: Qt.binding(() => shell.currentIndex) }
    }

    // The Loaders make their items apart from this file's ids: the items get what
    // they show as initial properties, and their requests are connected below.
    // An unloaded Loader keeps its last size, so the bars' heights follow what they hold.
    header: Loader {
        id: appBar
        active: shell.compact
        height: active ? implicitHeight : 0
        sourceComponent: ShellAppBar {}
    }

    Loader {
        id: rail
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        active: !shell.compact
        width: active ? implicitWidth : 0
        Component.onCompleted: setSource(Qt.resolvedUrl("NavigationRail.qml"), shell.navigationProperties())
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
        id: addButton
        anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
        active: shell.compact
        sourceComponent: FloatingActionButton {
            objectName: "addButton"
            iconName: "add"
            tooltip: "Agregar movimiento"
        }
    }

    footer: Loader {
        id: bar
        active: shell.compact
        height: active ? implicitHeight : 0
        Component.onCompleted: setSource(Qt.resolvedUrl("NavigationBar.qml"), shell.navigationProperties())
    }

    Connections {
        target: appBar.item as ShellAppBar
        function onAssistantRequested() { shell.routeRequested("/chat") }
    }
    Connections {
        target: rail.item as NavigationRail
        function onBranchSelected(index) { shell.selectBranch(index) }
        function onAddRequested() { shell.routeRequested("/add") }
        function onAssistantRequested() { shell.routeRequested("/chat") }
    }
    Connections {
        target: addButton.item as FloatingActionButton
        function onClicked() { shell.routeRequested("/add") }
    }
    Connections {
        target: bar.item as NavigationBar
        function onBranchSelected(index) { shell.selectBranch(index) }
    }
}
