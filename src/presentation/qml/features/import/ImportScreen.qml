pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Lumarest

// "Importar movimientos": a bank or card statement laid beside the ledger
// before anything is written. Wide windows keep the file's settings in a
// column beside the preview; narrow ones put them above it.
ReadablePage {
    id: screen
    property ScreenContext screenContext: null
    // The file to open at once (the route /import?file=PATH): a path or a file URL.
    property string filePath: ""
    readonly property alias viewModel: vm
    readonly property alias fileDialog: fileDialog
    readonly property alias notice: notice
    readonly property bool wide: Window.width >= SizeClass.expandedMinWidth

    title: "Importar movimientos"
    readableWidth: wide ? 1280 : SizeClass.readableWidth
    header: ScreenAppBar {
        title: "Importar movimientos"
        subtitle: vm.fileName !== "" ? vm.fileName + " · " + vm.formatText : ""
        onBackRequested: screen.StackView.view.pop()
    }

    ImportViewModel {
        id: vm
        context: screen.screenContext
        onNotice: text => notice.show(text)
        onImported: text => notice.show(text, "Deshacer", () => vm.undoLastImport())
    }
    Component.onCompleted: if (screen.filePath !== "") vm.openFile(screen.filePath)

    FileDialog {
        id: fileDialog
        title: "Elegir extracto bancario"
        nameFilters: ["Extractos (*.csv *.ofx *.qfx *.qif)", "Todos los archivos (*)"]
        onAccepted: vm.openFileUrl(fileDialog.selectedFile)
    }

    LoadStateView {
        anchors.fill: parent
        viewModel: vm
    }

    // Wide: the file's settings in a column of their own, the summary above the lines.
    Flickable {
        id: sideColumn
        objectName: "importSettings"
        visible: screen.wide && vm.state === LedgerViewModel.Ready
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: 400
        contentWidth: width
        contentHeight: sidePanel.height + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}
        // Made only while wide, so the screen holds one of each panel at a time
        // (a Repeater: Qt 6.4's Loader refuses this file's bound components).
        Column {
            id: sidePanel
            x: 16
            y: 16
            width: sideColumn.width - 32
            Repeater {
                model: screen.wide ? 1 : 0
                ImportSourcePanel {
                    width: sidePanel.width
                    viewModel: vm
                    onChooseFileRequested: fileDialog.open()
                }
            }
        }
    }
    Column {
        id: topSummary
        visible: screen.wide && vm.state === LedgerViewModel.Ready
        anchors { left: sideColumn.right; leftMargin: 24; right: parent.right; rightMargin: 16; top: parent.top; topMargin: 16 }
        Repeater {
            model: screen.wide ? 1 : 0
            ImportSummaryPanel { width: topSummary.width; viewModel: vm; wide: true }
        }
    }

    ImportLinesList {
        id: list
        objectName: "importLines"
        visible: vm.state === LedgerViewModel.Ready
        anchors {
            left: screen.wide ? sideColumn.right : parent.left
            leftMargin: screen.wide ? 8 : 0
            right: parent.right
            top: screen.wide ? topSummary.bottom : parent.top
            topMargin: screen.wide && topSummary.height > 0 ? 8 : 0
            bottom: parent.bottom
        }
        viewModel: vm
        compact: !screen.wide
        onChooseFileRequested: fileDialog.open()
    }

    Label {
        objectName: "emptyPreview"
        visible: screen.wide && vm.state === LedgerViewModel.Ready && list.count === 0
        anchors.centerIn: list
        width: list.width - 64
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: vm.fileName === "" ? "Aquí verás cada movimiento del extracto junto a lo que ya tienes registrado."
                                 : "El extracto no tiene movimientos que mostrar."
        font: AppTheme.bodyLarge
        color: AppTheme.current.onSurfaceVariant
    }

    TransientNotice { id: notice }
}
