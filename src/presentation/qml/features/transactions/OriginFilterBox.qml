pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The origin filter: "Todos", each account, each card. The choice is the
// run's shared filter, so it stays when the user comes back to the tab.
ColumnLayout {
    id: box
    required property TransactionsViewModel viewModel
    spacing: 2

    Label { text: "Filtrar por cuenta o tarjeta"; font: AppTheme.labelMedium; color: AppTheme.current.onSurfaceVariant }
    ChoiceComboBox {
        id: filterBox
        objectName: "originFilter"
        Layout.fillWidth: true
        model: box.viewModel.filterEntries
        textRole: "text"
        chosenIndex: box.viewModel.filterIndex
        placeholder: "Todos"
        onActivated: index => box.viewModel.chooseFilter(index)
        delegate: ItemDelegate {
            id: entry
            required text
            required property int index
            objectName: "filter_" + entry.index
            width: ListView.view ? ListView.view.width : implicitWidth
            highlighted: filterBox.highlightedIndex === entry.index
        }
    }
}
