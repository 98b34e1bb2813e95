import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The form through which every money movement is recorded. The fields shown
// follow the type; the values and the saving live in AddTransactionViewModel.
ReadablePage {
    id: page
    property ScreenContext screenContext: null
    readonly property alias viewModel: vm
    readonly property alias notice: notice

    title: "Agregar"
    header: ScreenAppBar {
        title: "Agregar"
        onBackRequested: page.StackView.view.pop()
    }

    AddTransactionViewModel {
        id: vm
        context: page.screenContext
        onNotice: text => notice.show(text)
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: form.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: form
            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 12

            TransactionTypeField { Layout.fillWidth: true; viewModel: vm }

            FormTextField {
                objectName: "amountField"
                label: "Monto (USD)"
                value: vm.amount
                numeric: true
                onEdited: text => vm.amount = text
            }
            FormTextField {
                objectName: "descriptionField"
                label: "Descripción"
                value: vm.description
                onEdited: text => vm.description = text
            }
            FormDateField { Layout.fillWidth: true; viewModel: vm }

            NameSelector {
                objectName: "fromAccountField"
                visible: vm.showsTransferAccounts
                label: "Cuenta origen"
                names: vm.accountNames
                value: vm.fromAccount
                onChosen: name => vm.fromAccount = name
            }
            NameSelector {
                objectName: "toAccountField"
                visible: vm.showsTransferAccounts
                label: "Cuenta destino"
                names: vm.accountNames
                value: vm.toAccount
                onChosen: name => vm.toAccount = name
            }
            CategoryDropdownField {
                objectName: "categoryField"
                Layout.fillWidth: true
                visible: vm.showsCategory
                screenContext: page.screenContext
                selectedKey: vm.category
                onSelected: key => vm.category = key
                onFailed: message => notice.show(message)
            }
            NameSelector {
                objectName: "accountField"
                visible: vm.showsAccount
                label: "Cuenta"
                names: vm.accountNames
                value: vm.account
                onChosen: name => vm.account = name
            }
            NameSelector {
                objectName: "cardField"
                visible: vm.showsCard
                label: "Tarjeta"
                names: vm.cardNames
                value: vm.card
                onChosen: name => vm.card = name
            }
            InstallmentsField { Layout.fillWidth: true; visible: vm.showsInstallments; viewModel: vm }
            RecurringFields { Layout.fillWidth: true; viewModel: vm }

            PrimaryButton {
                objectName: "saveButton"
                Layout.fillWidth: true
                text: "Guardar"
                onClicked: vm.save()
            }
        }
    }

    TransientNotice { id: notice }
}
