import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// Cards whose payment falls due within a week.
DashboardCard {
    id: card
    required property DashboardViewModel viewModel
    tint: Qt.rgba(card.viewModel.dueAlertColor.r, card.viewModel.dueAlertColor.g, card.viewModel.dueAlertColor.b, 0.15)

    Label {
        objectName: "dueAlertTitle"
        Layout.fillWidth: true
        text: card.viewModel.dueAlertTitle
        font.bold: true
        color: card.viewModel.dueAlertColor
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
