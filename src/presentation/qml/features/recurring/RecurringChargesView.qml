import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumarest

// Components declared inline here (list headers and footers, dialogs, pages)
// reach this file's ids. Qt 6.4 cannot create them as bound components where
// they are used, so qmllint's unqualified-access check is off for this file.
// qmllint disable unqualified

// The recurring charges and instalment plans, with the add form and, for a
// manual charge, "Aplicar ahora".
ReadablePage {
    id: screen
    property ScreenContext screenContext: null
    readonly property alias viewModel: vm
    readonly property alias postNowDialog: postNowDialog
    readonly property alias notice: notice

    title: "Cargos recurrentes"
    header: ScreenAppBar {
        title: "Cargos recurrentes"
        onBackRequested: screen.StackView.view.pop()
    }

    RecurringChargesViewModel {
        id: vm
        context: screen.screenContext
        onNotice: text => notice.show(text)
        onChargeAdded: (id, question) => { if (question !== "") postNowDialog.ask(id, question) }
    }


    LoadStateView {
        anchors.fill: parent
        viewModel: vm
    }

    ListView {
        id: list
        objectName: "chargesList"
        anchors.fill: parent
        visible: vm.state === LedgerViewModel.Ready
        topMargin: 8
        bottomMargin: 24
        spacing: 12
        model: vm.charges

        header: ColumnLayout {
            width: list.width
            QuickAddButton {
                id: addButton
                objectName: "newChargeButton"
                Layout.leftMargin: 8
                label: "Nuevo cargo recurrente"
                form: Component {
                    AddRecurringChargeForm {
                        viewModel: vm
                        screenContext: screen.screenContext
                        onFailed: message => notice.show(message)
                    }
                }
            }
            Label {
                objectName: "emptyCharges"
                Layout.leftMargin: 16
                visible: list.count === 0
                text: "Sin cargos recurrentes."
                color: AppTheme.current.onSurfaceVariant
            }
        }

        delegate: Rectangle {
            id: tile
            required property string chargeId
            required property string title
            required property string origin
            required property string mode
            required property string amountLine
            required property bool manual
            x: 16
            width: list.width - 32
            implicitHeight: content.implicitHeight + 24
            radius: 8
            color: AppTheme.current.surfaceContainer

            ColumnLayout {
                id: content
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        Layout.fillWidth: true
                        text: tile.title
                        font.bold: true
                        font.pixelSize: 15
                        elide: Text.ElideRight
                        color: AppTheme.current.onSurface
                    }
                    ToolButton {
                        objectName: "removeChargeButton"
                        text: "✕"
                        font.pixelSize: 14
                        Material.foreground: AppTheme.current.error
                        implicitWidth: 32
                        implicitHeight: 32
                        ToolTip.visible: hovered
                        ToolTip.text: "Eliminar"
                        onClicked: vm.removeCharge(tile.chargeId)
                    }
                }
                Label { text: tile.origin; color: AppTheme.current.onSurfaceVariant; font: AppTheme.bodySmall }
                Label { text: tile.mode; color: AppTheme.current.onSurfaceVariant; font: AppTheme.bodySmall }
                Label { text: tile.amountLine; color: AppTheme.current.onSurface; font: AppTheme.labelLarge }
                Button {
                    objectName: "applyNowButton"
                    visible: tile.manual
                    text: "Aplicar ahora"
                    flat: true
                    font: AppTheme.labelLarge
                    onClicked: vm.applyNow(tile.chargeId)
                }
            }
        }
    }

    ModalDialog {
        id: postNowDialog
        objectName: "postNowDialog"
        property string chargeId: ""
        function ask(id, question) {
            chargeId = id
            title = question
            open()
        }
        anchors.centerIn: parent
        width: parent ? Math.min(parent.width - 48, 360) : 300
        footer: DialogButtonBox {
            Button {
                objectName: "notNowButton"
                text: "No, desde el próximo mes"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable type
            }
            Button {
                objectName: "postNowButton"
                text: "Sí, registrar ahora"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole // qmllint disable type
            }
        }
        onAccepted: vm.applyNow(chargeId)
    }

    TransientNotice { id: notice }
}
