import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The wallet tab: the accounts and the cards, each under its own inner tab.
ReadablePage {
    id: screen
    property ScreenContext screenContext: null
    readonly property alias accountsView: accountsView
    readonly property alias cardsView: cardsView
    readonly property alias notice: notice

    title: "Billetera"
    header: TabBar {
        id: tabs
        // The tabs sit over the content, as wide as it.
        leftPadding: screen.leftPadding
        rightPadding: screen.rightPadding
        TabButton { objectName: "accountsTab"; text: "Cuentas"; font: AppTheme.labelLarge }
        TabButton { objectName: "cardsTab"; text: "Tarjetas"; font: AppTheme.labelLarge }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: tabs.currentIndex
        AccountsView {
            id: accountsView
            screenContext: screen.screenContext
            onNoticeRequested: text => notice.show(text)
        }
        CardsView {
            id: cardsView
            screenContext: screen.screenContext
            onNoticeRequested: text => notice.show(text)
        }
    }

    TransientNotice { id: notice }
}
