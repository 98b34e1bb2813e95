pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumarest

// A CSV's columns: which holds the date, the amount (or debit and credit),
// the description, the category and the balance, how its dates and decimals
// read, and whether its signs are inverted. Each change previews again.
ColumnLayout {
    id: section
    required property ImportViewModel viewModel
    property bool expanded: true

    spacing: 8

    ItemDelegate {
        objectName: "columnsToggle"
        Layout.fillWidth: true
        leftPadding: 0
        text: (section.expanded ? "▾ " : "▸ ") + "Columnas del archivo"
        font: AppTheme.titleMedium
        Material.foreground: AppTheme.current.primary
        onClicked: section.expanded = !section.expanded
    }

    Repeater {
        model: section.viewModel.columnRoles
        delegate: RowLayout {
            id: roleRow
            required property string roleKey
            required property string label
            required property int column
            required property bool mandatory
            Layout.fillWidth: true
            visible: section.expanded
            spacing: 8
            Label {
                Layout.preferredWidth: 120
                text: roleRow.label
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.current.onSurfaceVariant
            }
            ChoiceComboBox {
                objectName: "column_" + roleRow.roleKey
                Layout.fillWidth: true
                model: section.viewModel.columnNames
                chosenIndex: roleRow.column
                onActivated: index => section.viewModel.setColumn(roleRow.roleKey, index)
            }
            ToolButton {
                objectName: "clearColumn_" + roleRow.roleKey
                // Keeps the drop-downs aligned whether or not it shows.
                opacity: !roleRow.mandatory && roleRow.column >= 0 ? 1 : 0
                enabled: opacity > 0
                text: "✕"
                ToolTip.text: "Sin columna"
                ToolTip.visible: hovered
                onClicked: section.viewModel.setColumn(roleRow.roleKey, -1)
            }
        }
    }

    GridLayout {
        Layout.fillWidth: true
        visible: section.expanded
        columns: 2
        columnSpacing: 8
        rowSpacing: 8
        Label {
            Layout.preferredWidth: 120
            text: "Fechas"
            font: AppTheme.bodyMedium
            color: AppTheme.current.onSurfaceVariant
        }
        ChoiceComboBox {
            objectName: "dateOrderBox"
            Layout.fillWidth: true
            Layout.rightMargin: 56
            model: ["día/mes/año", "mes/día/año", "año-mes-día"]
            chosenIndex: section.viewModel.dateOrder
            onActivated: index => section.viewModel.setDateOrder(index)
        }
        Label {
            Layout.preferredWidth: 120
            text: "Decimales"
            font: AppTheme.bodyMedium
            color: AppTheme.current.onSurfaceVariant
        }
        ChoiceComboBox {
            objectName: "decimalBox"
            Layout.fillWidth: true
            Layout.rightMargin: 56
            model: ["Punto: 1,234.56", "Coma: 1.234,56"]
            chosenIndex: section.viewModel.decimalComma ? 1 : 0
            onActivated: index => section.viewModel.setDecimalComma(index === 1)
        }
    }
    CheckBox {
        objectName: "invertSignBox"
        Layout.fillWidth: true
        visible: section.expanded
        leftPadding: 0
        text: "Invertir el signo de los montos"
        checked: section.viewModel.invertSign
        onToggled: section.viewModel.setInvertSign(checked)
    }
}
