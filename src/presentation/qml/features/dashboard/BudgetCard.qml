import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The month's spending against the budget, in the budget colour.
DashboardCard {
    id: card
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
            text: card.viewModel.budgetPercentText
            font.bold: true
            color: AppTheme.statusColor(card.viewModel.budgetLevel)
        }
    }
    Rectangle {
        objectName: "budgetBar"
        Layout.fillWidth: true
        implicitHeight: 8
        radius: 4
        color: AppTheme.current.outline
        Rectangle {
            width: parent.width * card.viewModel.budgetFraction
            height: parent.height
            radius: 4
            color: AppTheme.statusColor(card.viewModel.budgetLevel)
        }
    }
    Label { objectName: "budgetLine"; text: card.viewModel.budgetLine; color: AppTheme.current.onSurfaceVariant }
}
