import QtQuick
import Lumarest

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

    CardsList {
        objectName: "cardsList"
        anchors.fill: parent
        visible: vm.state === LedgerViewModel.Ready
        viewModel: vm
        onAmountEditRequested: (cardId, field, caption, value) =>
            amountDialog.edit(caption, value, text => vm.editAmount(cardId, field, text))
        onDayEditRequested: (cardId, field, caption, value) =>
            dayDialog.edit(caption, value, text => vm.editDay(cardId, field, text))
    }
}
