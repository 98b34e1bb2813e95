import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// Card statements still to pay, the nearest due date first.
ColumnLayout {
    id: section
    required property DashboardViewModel viewModel
    spacing: 8

    SectionHeading { text: "Próximos pagos de tarjetas" }

    DashboardCard {
        Layout.fillWidth: true
        spacing: 12
        Repeater {
            objectName: "upcomingRows"
            model: section.viewModel.upcomingPayments
            RowLayout {
                id: payment
                required property string name
                required property string dueText
                required property string amountText
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label { text: payment.name; elide: Text.ElideRight; Layout.fillWidth: true; color: AppTheme.current.onSurface }
                    Label { text: payment.dueText; font: AppTheme.bodySmall; color: AppTheme.current.onSurfaceVariant }
                }
                Label { text: payment.amountText; font: AppTheme.labelLarge; color: AppTheme.current.onSurface }
            }
        }
    }
}
