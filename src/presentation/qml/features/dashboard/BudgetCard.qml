import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The month's spending against the budget, in the budget colour.
DashboardCard {
    required property DashboardViewModel viewModel

    RowLayout {
        Layout.fillWidth: true
        Label {
            Layout.fillWidth: true
            text: "Presupuesto mensual de gastos"
            font: AppTheme.labelLarge
            color: AppTheme.current.onSurface
            elide: Text.ElideRight
        }
        Label {
            objectName: "budgetPercent"
            text: viewModel.budgetPercentText
            font.bold: true
            color: viewModel.budgetColor
        }
    }
    Rectangle {
        objectName: "budgetBar"
        Layout.fillWidth: true
        implicitHeight: 8
        radius: 4
        color: AppTheme.current.outline
        Rectangle {
            width: parent.width * viewModel.budgetFraction
            height: parent.height
            radius: 4
            color: viewModel.budgetColor
        }
    }
    Label { objectName: "budgetLine"; text: viewModel.budgetLine; color: AppTheme.current.onSurfaceVariant }
}
