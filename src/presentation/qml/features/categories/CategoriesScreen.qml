pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumarest

// The categories: rename, re-icon, re-colour and delete them.
ReadablePage {
    id: screen
    property ScreenContext screenContext: null
    readonly property alias viewModel: vm
    readonly property alias editDialog: editDialog
    readonly property alias deleteDialog: deleteDialog
    readonly property alias notice: notice

    title: "Categorías"
    header: ScreenAppBar {
        title: "Categorías"
        onBackRequested: screen.StackView.view.pop()
    }

    CategoriesViewModel {
        id: vm
        context: screen.screenContext
        onNotice: text => notice.show(text)
    }

    LoadStateView {
        anchors.fill: parent
        viewModel: vm
    }

    Label {
        objectName: "emptyCategories"
        anchors.centerIn: parent
        visible: vm.state === LedgerViewModel.Ready && list.count === 0
        text: "No hay categorías todavía"
        color: AppTheme.current.onSurfaceVariant
    }

    ListView {
        id: list
        objectName: "categoriesList"
        anchors.fill: parent
        visible: vm.state === LedgerViewModel.Ready
        topMargin: 8
        bottomMargin: 24
        model: vm.categories
        delegate: ItemDelegate {
            id: row
            required property string categoryId
            required property string label
            required property string iconText
            required property string color
            required property string typeText
            width: list.width
            contentItem: RowLayout {
                spacing: 16
                Rectangle {
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 20
                    color: row.color
                    Label {
                        anchors.centerIn: parent
                        text: row.iconText
                        font.family: AppTheme.emojiFamily
                        font.pixelSize: 18
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label {
                        Layout.fillWidth: true
                        text: row.label
                        elide: Text.ElideRight
                        font: AppTheme.bodyLarge
                        color: AppTheme.current.onSurface
                    }
                    Label { text: row.typeText; font: AppTheme.bodySmall; color: AppTheme.current.onSurfaceVariant }
                }
                ToolButton {
                    objectName: "editButton"
                    text: "✎"
                    font.pixelSize: 18
                    ToolTip.visible: hovered
                    ToolTip.text: "Editar"
                    onClicked: editDialog.edit(row)
                }
                ToolButton {
                    objectName: "deleteButton"
                    text: "🗑"
                    font.pixelSize: 18
                    ToolTip.visible: hovered
                    ToolTip.text: "Eliminar"
                    onClicked: deleteDialog.confirm(row.categoryId, row.label)
                }
            }
        }
    }

    CategoryEditDialog {
        id: editDialog
        viewModel: vm
    }

    ModalDialog {
        id: deleteDialog
        objectName: "deleteDialog"
        property string categoryId: ""
        property string label: ""
        function confirm(categoryId, label) {
            deleteDialog.categoryId = categoryId
            deleteDialog.label = label
            open()
        }
        anchors.centerIn: parent
        width: parent ? Math.min(parent.width - 48, 360) : 300
        title: "Eliminar categoría"
        Label {
            width: parent.width
            wrapMode: Text.Wrap
            text: deleteDialog.categoryId !== ""
                  ? "¿Eliminar \"" + deleteDialog.label + "\"? Esta acción no se puede deshacer." : ""
        }
        footer: DialogButtonBox {
            Button { objectName: "cancelDeleteButton"; text: "Cancelar"; flat: true; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole } // qmllint disable type
            DestructiveButton { objectName: "confirmDeleteButton"; text: "Eliminar"; DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole } // qmllint disable type
        }
        onAccepted: vm.removeCategory(categoryId)
    }

    TransientNotice { id: notice }
}
