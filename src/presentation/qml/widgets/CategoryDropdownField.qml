pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// A category selector (its value is the category key) with a panel to create a
// new category in place, which then becomes the selection. Shared by the
// add-transaction form and other forms that pick a category. Failures of the
// creation come out through failed(message), for the screen's notice.
ColumnLayout {
    id: field
    required property ScreenContext screenContext
    required property string selectedKey
    signal selected(string key)
    signal failed(string message)

    property bool panelOpen: false
    readonly property alias nameField: nameField
    readonly property alias appliesTo: appliesBox
    property string newIcon: "🍔"

    spacing: 4

    CategoryChoices {
        id: choices
        context: field.screenContext
        selectedKey: field.selectedKey
        onAdded: key => {
            field.selected(key)
            field.panelOpen = false
            nameField.clear()
            field.newIcon = "🍔"
        }
        onFailed: message => field.failed(message)
    }

    Label { text: "Categoría"; font: AppTheme.labelMedium; color: AppTheme.current.onSurfaceVariant }
    ChoiceComboBox {
        id: categoryBox
        objectName: "categoryBox"
        Layout.fillWidth: true
        model: choices.entries
        textRole: "text"
        valueRole: "key"
        chosenIndex: choices.selectedIndex
        // A key no stored category has (yet) shows as itself.
        placeholder: field.selectedKey !== "" ? field.selectedKey : "Ninguna"
        onActivated: index => field.selected(categoryBox.valueAt(index))
        delegate: ItemDelegate {
            id: entry
            required property string key
            required text
            required property int index
            objectName: "category_" + entry.key
            width: ListView.view ? ListView.view.width : implicitWidth
            highlighted: categoryBox.highlightedIndex === entry.index
        }
    }

    Button {
        objectName: "newCategoryButton"
        flat: true
        text: "+ Nueva categoría"
        font: AppTheme.labelLarge
        onClicked: field.panelOpen = !field.panelOpen
    }

    ColumnLayout {
        objectName: "newCategoryPanel"
        visible: field.panelOpen
        Layout.fillWidth: true
        spacing: 8

        OutlinedTextField {
            id: nameField
            objectName: "categoryNameField"
            Layout.fillWidth: true
            placeholderText: "Nombre de categoría"
        }
        Label { text: "Aplicar a"; font: AppTheme.labelMedium; color: AppTheme.current.onSurfaceVariant }
        OutlinedComboBox {
            id: appliesBox
            objectName: "appliesToBox"
            Layout.fillWidth: true
            textRole: "text"
            valueRole: "value"
            model: [
                { text: "Gastos e ingresos", value: CategoryChoices.Both },
                { text: "Sólo gastos", value: CategoryChoices.Expense },
                { text: "Sólo ingresos", value: CategoryChoices.Income }
            ]
        }
        EmojiIconPicker {
            Layout.fillWidth: true
            selected: field.newIcon
            onPicked: emoji => field.newIcon = emoji
        }
        Button {
            objectName: "addCategoryButton"
            text: "Agregar categoría"
            onClicked: choices.addCategory(nameField.text, appliesBox.currentValue, field.newIcon)
        }
    }
}
