import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The home tab: the month at a glance. Every figure and decision comes from
// DashboardViewModel; this page only lays the sections out.
Page {
    id: page
    property ScreenContext screenContext: null
    readonly property alias viewModel: vm
    signal routeRequested(string path)

    title: "Inicio"
    background: null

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
        contentHeight: sections.implicitHeight + 32 + 80  // room above the add button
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
            TopCategoriesSection { objectName: "topCategories"; Layout.fillWidth: true; viewModel: vm }
            AccountsSection { Layout.fillWidth: true; viewModel: vm }
            UpcomingPaymentsSection {
                Layout.fillWidth: true
                viewModel: vm
                visible: vm.upcomingPayments.count > 0
            }
            CardsSection { Layout.fillWidth: true; viewModel: vm; visible: vm.cardTiles.count > 0 }
            ExpenseTrendSection { Layout.fillWidth: true; viewModel: vm }
        }
    }
}
