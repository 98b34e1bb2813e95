import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The cards of the wallet: the heading with the add-card form, one tile a card
// and "▶ Simular inicio de mes" at the foot. The list makes its header, tiles
// and footer apart from this file's ids, so they reach it as ListView.view.
ListView {
    required property CardsViewModel viewModel
    signal amountEditRequested(string cardId, int field, string caption, string value)
    signal dayEditRequested(string cardId, int field, string caption, string value)

    topMargin: 8
    bottomMargin: 8 + SizeClass.addButtonClearance(Window.width)
    spacing: 12
    model: viewModel.cards

    header: RowLayout {
        id: heading
        readonly property CardsList cards: ListView.view as CardsList
        width: cards.width
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            text: "Tarjetas"
            font: AppTheme.titleLarge
            color: AppTheme.current.onSurface
        }
        QuickAddButton {
            objectName: "newCardButton"
            Layout.rightMargin: 8
            label: "Nueva tarjeta"
            form: Component { AddCardForm {} }
            formProperties: ({ viewModel: heading.cards.viewModel })
        }
    }

    delegate: CardTile {
        id: tile
        readonly property CardsList cards: ListView.view as CardsList
        x: 16
        width: cards.width - 32
        onAmountEditRequested: (field, caption, value) => cards.amountEditRequested(tile.cardId, field, caption, value)
        onDayEditRequested: (field, caption, value) => cards.dayEditRequested(tile.cardId, field, caption, value)
        onRemoveRequested: cards.viewModel.removeCard(tile.cardId)
    }

    footer: Item {
        id: foot
        readonly property CardsList cards: ListView.view as CardsList
        width: cards.width
        height: simulateButton.implicitHeight + 24
        Button {
            id: simulateButton
            objectName: "simulateMonthButton"
            anchors.centerIn: parent
            text: "▶ Simular inicio de mes"
            enabled: !foot.cards.viewModel.simulating
            flat: true
            font: AppTheme.labelLarge
            background: Rectangle {
                radius: height / 2
                color: "transparent"
                border.width: 1
                border.color: AppTheme.current.outline
                implicitHeight: 40
            }
            onClicked: foot.cards.viewModel.simulateMonthStart()
        }
    }
}
