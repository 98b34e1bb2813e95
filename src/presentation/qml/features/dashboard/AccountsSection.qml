pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The balances of the user's own accounts, or of those held for others.
ColumnLayout {
    id: section
    required property DashboardViewModel viewModel
    spacing: 8

    SectionHeading { text: "Cuentas" }

    SegmentedSelector {
        objectName: "ownerSelector"
        Layout.fillWidth: true
        options: ["Propias", "Terceros"]
        currentIndex: section.viewModel.ownerFilter === DashboardViewModel.Third ? 1 : 0
        onChosen: index => section.viewModel.ownerFilter = index === 1 ? DashboardViewModel.Third : DashboardViewModel.Own
    }

    DashboardCard {
        Layout.fillWidth: true
        visible: section.viewModel.accountRows.count > 0
        Repeater {
            objectName: "accountRows"
            model: section.viewModel.accountRows
            RowLayout {
                id: accountRow
                required property string name
                required property string balanceText
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: accountRow.name
                    elide: Text.ElideRight
                    color: AppTheme.current.onSurface
                }
                Label { text: accountRow.balanceText; font: AppTheme.labelLarge; color: AppTheme.current.onSurface }
            }
        }
    }
}
