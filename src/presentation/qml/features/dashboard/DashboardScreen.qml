import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The home tab: the month at a glance. Every figure and decision comes from
// DashboardViewModel; this page only lays the sections out.
ReadablePage {
    id: page
    property ScreenContext screenContext: null
    readonly property alias viewModel: vm
    signal routeRequested(string path)

    title: "Inicio"
    background: null
    // Two columns on expanded windows, each about as wide as a phone.
    readonly property bool twoColumns: Window.width >= SizeClass.expandedMinWidth
    readableWidth: twoColumns ? 1200 : SizeClass.readableWidth

    DashboardViewModel {
        id: vm
        context: page.screenContext
    }

    LoadStateView {
        anchors.fill: parent
        viewModel: vm
    }

    OnboardingPanel {
        anchors.centerIn: parent
        visible: vm.pageState === DashboardViewModel.Onboarding
        onAddAccountRequested: page.routeRequested("/wallet")
    }

    Flickable {
        id: scroller
        objectName: "dashboardBody"
        anchors.fill: parent
        visible: vm.pageState === DashboardViewModel.Ready
        contentWidth: width
        contentHeight: sections.implicitHeight + 32 + page.addButtonClearance
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: sections
            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 16

            MonthSummaryCard { Layout.fillWidth: true; viewModel: vm }
            BudgetCard { Layout.fillWidth: true; viewModel: vm; visible: vm.showBudget }
            CardDueAlert { Layout.fillWidth: true; viewModel: vm; visible: vm.showDueAlert }

            // The sections below read left to right, then top to bottom, in their
            // one-column order.
            GridLayout {
                id: grid
                readonly property real cellWidth: (width - columnSpacing * (columns - 1)) / columns
                Layout.fillWidth: true
                columns: page.twoColumns ? 2 : 1
                columnSpacing: 24
                rowSpacing: 16

                TopCategoriesSection {
                    objectName: "topCategories"
                    Layout.preferredWidth: grid.cellWidth
                    Layout.alignment: Qt.AlignTop
                    viewModel: vm
                }
                AccountsSection { Layout.preferredWidth: grid.cellWidth; Layout.alignment: Qt.AlignTop; viewModel: vm }
                UpcomingPaymentsSection {
                    Layout.preferredWidth: grid.cellWidth
                    Layout.alignment: Qt.AlignTop
                    viewModel: vm
                    visible: vm.upcomingPayments.count > 0
                }
                CardsSection {
                    Layout.preferredWidth: grid.cellWidth
                    Layout.alignment: Qt.AlignTop
                    viewModel: vm
                    visible: vm.cardTiles.count > 0
                }
            }
            ExpenseTrendSection { Layout.fillWidth: true; viewModel: vm }
        }
    }
}
