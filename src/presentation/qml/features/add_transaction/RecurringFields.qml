pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The monthly-recurrence box of an expense or card charge, and its mode once ticked.
ColumnLayout {
    id: fields
    required property AddTransactionViewModel viewModel
    spacing: 2
    visible: viewModel.showsRecurring

    RowLayout {
        CheckBox {
            objectName: "recurringBox"
            checked: fields.viewModel.recurring
            onToggled: fields.viewModel.recurring = checked
        }
        TermWithTooltip {
            term: "Recurrencia mensual"
            explanation: "Se repite automáticamente cada mes sin que tengas que registrarlo de nuevo"
        }
    }

    ColumnLayout {
        visible: fields.viewModel.showsMode
        Layout.fillWidth: true
        spacing: 2
        Label { text: "Modo"; font: AppTheme.labelMedium; color: AppTheme.current.onSurfaceVariant }
        OutlinedComboBox {
            id: modeBox
            objectName: "modeField"
            Layout.fillWidth: true
            model: ["Automático", "Manual"]
            currentIndex: fields.viewModel.automatic ? 0 : 1
            onActivated: index => fields.viewModel.automatic = index === 0
            delegate: ItemDelegate {
                required property string modelData
                required property int index
                objectName: "mode_" + modelData
                width: ListView.view ? ListView.view.width : implicitWidth
                text: modelData
                highlighted: modeBox.highlightedIndex === index
            }
        }
    }
}
