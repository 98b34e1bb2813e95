import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// Cards whose payment falls due within a week.
DashboardCard {
    required property DashboardViewModel viewModel
    tint: Qt.rgba(viewModel.dueAlertColor.r, viewModel.dueAlertColor.g, viewModel.dueAlertColor.b, 0.15)

    Label {
        objectName: "dueAlertTitle"
        Layout.fillWidth: true
        text: viewModel.dueAlertTitle
        font.bold: true
        color: viewModel.dueAlertColor
        wrapMode: Text.Wrap
    }
    Repeater {
        model: viewModel.dueAlertLines
        Label {
            required property string modelData
            Layout.fillWidth: true
            text: modelData
            color: AppTheme.current.onSurface
            wrapMode: Text.Wrap
        }
    }
}
