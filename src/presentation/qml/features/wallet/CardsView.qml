import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// Components declared inline here (list headers and footers, dialogs, pages)
// reach this file's ids. Qt 6.4 cannot create them as bound components where
// they are used, so qmllint's unqualified-access check is off for this file.
// qmllint disable unqualified

// The cards with their figures and editors, the add-card form and
// "▶ Simular inicio de mes".
Item {
    id: view
    required property ScreenContext screenContext
    readonly property alias viewModel: vm
    signal noticeRequested(string text)

    CardsViewModel {
        id: vm
        context: view.screenContext
        onNotice: text => view.noticeRequested(text)
    }

    AmountEditDialog { id: amountDialog }
    DayEditDialog { id: dayDialog }

    LoadStateView {
        anchors.fill: parent
        viewModel: vm
    }

    ListView {
        id: list
        objectName: "cardsList"
        anchors.fill: parent
        visible: vm.state === LedgerViewModel.Ready
        topMargin: 8
        bottomMargin: 8 + SizeClass.addButtonClearance(Window.width)
        spacing: 12
        model: vm.cards

        header: RowLayout {
            width: list.width
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                text: "Tarjetas"
                font: AppTheme.titleLarge
                color: AppTheme.current.onSurface
            }
            QuickAddButton {
                id: addButton
                objectName: "newCardButton"
                Layout.rightMargin: 8
                label: "Nueva tarjeta"
                form: Component { AddCardForm { viewModel: vm } }
            }
        }

        delegate: CardTile {
            id: cardTile
            x: 16
            width: list.width - 32
            onAmountEditRequested: (field, caption, value) =>
                amountDialog.edit(caption, value, text => vm.editAmount(cardTile.cardId, field, text))
            onDayEditRequested: (field, caption, value) =>
                dayDialog.edit(caption, value, text => vm.editDay(cardTile.cardId, field, text))
            onRemoveRequested: vm.removeCard(cardTile.cardId)
        }

        footer: Item {
            width: list.width
            height: simulateButton.implicitHeight + 24
            Button {
                id: simulateButton
                objectName: "simulateMonthButton"
                anchors.centerIn: parent
                text: "▶ Simular inicio de mes"
                enabled: !vm.simulating
                flat: true
                font: AppTheme.labelLarge
                background: Rectangle {
                    radius: height / 2
                    color: "transparent"
                    border.width: 1
                    border.color: AppTheme.current.outline
                    implicitHeight: 40
                }
                onClicked: vm.simulateMonthStart()
            }
        }
    }
}
