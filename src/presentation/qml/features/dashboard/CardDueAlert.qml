import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// Cards whose payment falls due within a week.
DashboardCard {
    id: card
    required property DashboardViewModel viewModel
    readonly property color levelColor: AppTheme.statusColor(card.viewModel.dueAlertLevel)
    tint: AppTheme.tint(levelColor)

    Label {
        objectName: "dueAlertTitle"
        Layout.fillWidth: true
        text: card.viewModel.dueAlertTitle
        font.bold: true
        color: card.levelColor
        wrapMode: Text.Wrap
    }
    Repeater {
        model: card.viewModel.dueAlertLines
        Label {
            required property string modelData
            Layout.fillWidth: true
            text: modelData
            color: AppTheme.current.onSurface
            wrapMode: Text.Wrap
        }
    }
}
