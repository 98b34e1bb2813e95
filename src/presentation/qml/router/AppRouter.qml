import QtQuick
import QtQuick.Controls
import Lumarest

// Components declared inline here (list headers and footers, dialogs, pages)
// reach this file's ids. Qt 6.4 cannot create them as bound components where
// they are used, so qmllint's unqualified-access check is off for this file.
// qmllint disable unqualified

// The routes: the shell with its four branches, and the full-screen routes
// pushed over it on the root stack, so that they cover the app bar, the tab
// bar and the add button. "/" and "" open "/home".
Item {
    id: router
    property string initialRoute: "/home"
    property ScreenContext screenContext: null
    // The application root, for the settings screen's theme choice.
    property AppController appController: null
    // The route showing: a pushed screen's, else the selected tab's.
    readonly property string currentPath: rootStack.depth > 1 ? rootStack.currentItem.objectName : shell.currentPath
    readonly property alias rootStack: rootStack
    readonly property alias shell: shell

    readonly property var branches: [
        { path: "/home", label: "Inicio", icon: "home", screen: dashboardScreen },
        { path: "/movements", label: "Movimientos", icon: "receipt_long", screen: transactionsScreen },
        { path: "/wallet", label: "Billetera", icon: "wallet", screen: walletScreen },
        { path: "/more", label: "Más", icon: "menu", screen: moreScreen }
    ]
    readonly property var fullScreenRoutes: ({
        "/chat": chatScreen,
        "/settings": settingsScreen,
        "/categories": categoriesScreen,
        "/budget": budgetScreen,
        "/add": addTransactionScreen,
        "/debts": debtsScreen,
        "/recurring": recurringChargesView,
        "/installment-history": installmentHistoryView
    })

    // Shows `path` at once: a tab is selected with the pushed screens closed; a
    // full-screen route is opened over the shell.
    function go(path) {
        const target = path === "" || path === "/" ? "/home" : path
        const branch = branches.findIndex(b => b.path === target)
        if (branch < 0 && !(target in fullScreenRoutes)) return unknownRoute(path)
        rootStack.pop(null, StackView.Immediate)
        if (branch >= 0) shell.currentIndex = branch
        else push(target, StackView.Immediate)
        return true
    }

    // Opens a full-screen route over whatever shows, animated unless `operation` says otherwise.
    function push(path, operation) {
        if (!(path in fullScreenRoutes)) return unknownRoute(path)
        rootStack.push(fullScreenRoutes[path], { objectName: path },
                       operation === undefined ? StackView.PushTransition : operation)
        return true
    }

    function unknownRoute(path) {
        console.warn("Ruta desconocida:", path)
        return false
    }

    // The back action: closes the pushed screen, else the top page of the tab.
    function back() {
        if (rootStack.depth > 1) rootStack.pop()
        else shell.branchStack(shell.currentIndex).pop()
    }

    StackView {
        id: rootStack
        anchors.fill: parent
        initialItem: shell
    }

    AppShell {
        id: shell
        branches: router.branches
        onRouteRequested: path => router.push(path)
    }

    Shortcut {
        sequences: ["Esc", "Back"]
        onActivated: router.back()
    }

    Component { id: dashboardScreen; DashboardScreen { screenContext: router.screenContext; onRouteRequested: path => router.go(path) } }
    Component { id: transactionsScreen; TransactionsScreen { screenContext: router.screenContext } }
    Component { id: walletScreen; WalletScreen { screenContext: router.screenContext } }
    Component { id: moreScreen; MoreScreen { onRouteRequested: path => router.push(path) } }
    Component { id: chatScreen; ChatScreen { screenContext: router.screenContext } }
    Component { id: settingsScreen; SettingsScreen { screenContext: router.screenContext; appController: router.appController } }
    Component { id: categoriesScreen; CategoriesScreen { screenContext: router.screenContext } }
    Component { id: budgetScreen; BudgetScreen { screenContext: router.screenContext } }
    Component { id: addTransactionScreen; AddTransactionScreen { screenContext: router.screenContext } }
    Component { id: debtsScreen; DebtsScreen { screenContext: router.screenContext } }
    Component { id: recurringChargesView; RecurringChargesView { screenContext: router.screenContext } }
    Component { id: installmentHistoryView; InstallmentHistoryView { screenContext: router.screenContext } }

    Component.onCompleted: go(initialRoute)
}
