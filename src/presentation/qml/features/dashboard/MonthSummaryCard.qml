import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The month's balance, how it looks, and its income and expenses.
DashboardCard {
    id: card
    required property DashboardViewModel viewModel

    Label { text: "Balance del mes"; font: AppTheme.labelMedium; color: AppTheme.current.onSurfaceVariant }
    Label {
        objectName: "balanceText"
        text: card.viewModel.balanceText
        font: AppTheme.headlineSmall
        color: AppTheme.current.onSurface
    }
    Label { objectName: "healthText"; text: card.viewModel.healthText; color: AppTheme.current.onSurface }
    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        Figure { caption: "Ingresos"; amount: card.viewModel.incomeText }
        Figure { caption: "Gastos"; amount: card.viewModel.expenseText }
    }

    component Figure: ColumnLayout {
        property string caption
        property string amount
        Layout.fillWidth: true
        spacing: 2
        Label { text: parent.caption; font: AppTheme.labelSmall; color: AppTheme.current.onSurfaceVariant }
        Label { text: parent.amount; font: AppTheme.labelLarge; color: AppTheme.current.onSurface }
    }
}
