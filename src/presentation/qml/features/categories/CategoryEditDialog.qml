import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// Renames, re-icons and re-colours one category. A refused save keeps the
// dialog open with the message in red; a saved one closes it.
ModalDialog {
    id: dialog
    required property CategoriesViewModel viewModel
    property string categoryId: ""
    property string icon: ""
    property string color: ""
    property string error: ""
    readonly property alias nameField: nameField
    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0 // qmllint disable type

    function edit(category) {
        categoryId = category.categoryId
        nameField.text = category.label
        icon = category.iconText
        color = category.color
        error = ""
        open()
    }

    objectName: "categoryEditDialog"
    title: "Editar categoría"
    width: parent ? Math.min(parent.width - 32, 400) : 360
    height: parent ? Math.min(implicitHeight, parent.height - keyboardHeight - 32) : implicitHeight
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? Math.max(16, Math.min((parent.height - height) / 2, parent.height - keyboardHeight - height - 16)) : 0

    Connections {
        target: dialog.viewModel
        function onSaved() { dialog.close() }
        function onSaveFailed(message) { dialog.error = message }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        implicitHeight: column.implicitHeight
        ColumnLayout {
            id: column
            width: parent.width
            spacing: 8
            LabeledTextField { id: nameField; objectName: "nameField"; label: "Nombre" }
            Label { text: "Ícono"; font: AppTheme.labelMedium; color: AppTheme.current.onSurfaceVariant }
            EmojiIconPicker {
                Layout.fillWidth: true
                selected: dialog.icon
                onPicked: emoji => dialog.icon = emoji
            }
            Label { text: "Color"; font: AppTheme.labelMedium; color: AppTheme.current.onSurfaceVariant }
            ColorSwatchPicker {
                objectName: "colorPicker"
                Layout.fillWidth: true
                colors: dialog.viewModel.palette
                selected: dialog.color
                radius: 12
                selectedRadius: 16
                markChosen: true
                onPicked: color => dialog.color = color
            }
            Label {
                objectName: "errorLabel"
                Layout.fillWidth: true
                visible: dialog.error !== ""
                text: dialog.error
                color: AppTheme.current.error
                wrapMode: Text.Wrap
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelButton"
            text: "Cancelar"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable type
        }
        Button {
            objectName: "saveButton"
            text: dialog.viewModel.saving ? "Guardando…" : "Guardar"
            enabled: !dialog.viewModel.saving
            flat: true
            onClicked: {
                dialog.error = ""
                dialog.viewModel.save(dialog.categoryId, nameField.text, dialog.icon, dialog.color)
            }
        }
    }
}
