pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The instalment plans whose last instalment was posted.
ReadablePage {
    id: screen
    property ScreenContext screenContext: null
    readonly property alias viewModel: vm

    title: "Historial de cuotas"
    header: ScreenAppBar {
        title: "Historial de cuotas"
        onBackRequested: screen.StackView.view.pop()
    }

    InstallmentHistoryViewModel {
        id: vm
        context: screen.screenContext
    }

    LoadStateView {
        anchors.fill: parent
        viewModel: vm
    }

    Label {
        objectName: "emptyHistory"
        anchors.centerIn: parent
        visible: vm.state === LedgerViewModel.Ready && list.count === 0
        text: "Sin cuotas completadas aún."
        color: AppTheme.current.onSurfaceVariant
    }

    ListView {
        id: list
        anchors.fill: parent
        visible: vm.state === LedgerViewModel.Ready
        topMargin: 12
        bottomMargin: 24
        spacing: 12
        model: vm.entries
        delegate: Rectangle {
            id: entry
            required property string title
            required property string subtitle
            x: 16
            width: list.width - 32
            implicitHeight: content.implicitHeight + 24
            radius: 8
            color: AppTheme.current.surfaceContainer
            ColumnLayout {
                id: content
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
                spacing: 4
                Label {
                    Layout.fillWidth: true
                    text: entry.title
                    font: AppTheme.titleMedium
                    elide: Text.ElideRight
                    color: AppTheme.current.onSurface
                }
                Label {
                    Layout.fillWidth: true
                    text: entry.subtitle
                    wrapMode: Text.Wrap
                    font: AppTheme.bodySmall
                    color: AppTheme.current.onSurfaceVariant
                }
            }
        }
    }
}
