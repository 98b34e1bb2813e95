import QtQuick
import QtQuick.Controls
import Lumarest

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

    RecurringChargesList {
        objectName: "chargesList"
        anchors.fill: parent
        visible: vm.state === LedgerViewModel.Ready
        viewModel: vm
        screenContext: screen.screenContext
        onNoticeRequested: text => notice.show(text)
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
