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

    Row {
        objectName: "ownerSelector"
        spacing: 0
        Repeater {
            model: [
                { text: "Propias", owner: DashboardViewModel.Own },
                { text: "Terceros", owner: DashboardViewModel.Third }
            ]
            Button {
                id: ownerButton
                required property var modelData
                objectName: "owner_" + modelData.text
                text: modelData.text
                highlighted: section.viewModel.ownerFilter === modelData.owner
                flat: !highlighted
                contentItem: ButtonLabel { control: ownerButton }
                onClicked: section.viewModel.ownerFilter = modelData.owner
            }
        }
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
