import QtQuick
import QtQuick.Controls
import Lumarest

// The routes: the shell with its four branches, and the full-screen routes
// pushed over it on the root stack, so that they cover the app bar, the tab
// bar and the add button. "/" and "" open "/home". "/import?file=PATH" opens
// the import screen on that file.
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

    // The tabs' first pages are made here, with the router; the pushed screens are
    // made on each push, apart from this file's ids, and get what they show as
    // initial properties.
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
        "/installment-history": installmentHistoryView,
        "/import": importScreen
    })

    // Shows `path` at once: a tab is selected with the pushed screens closed; a
    // full-screen route is opened over the shell.
    function go(path) {
        const route = splitRoute(path)
        const target = route.path === "" || route.path === "/" ? "/home" : route.path
        const branch = branches.findIndex(b => b.path === target)
        if (branch < 0 && !(target in fullScreenRoutes)) return unknownRoute(path)
        rootStack.pop(null, StackView.Immediate)
        if (branch >= 0) shell.currentIndex = branch
        else push(target + route.query, StackView.Immediate)
        return true
    }

    // Opens a full-screen route over whatever shows, animated unless `operation` says otherwise.
    function push(path, operation) {
        const route = splitRoute(path)
        if (!(route.path in fullScreenRoutes)) return unknownRoute(path)
        rootStack.push(fullScreenRoutes[route.path], screenProperties(route.path, route.query),
                       operation === undefined ? StackView.PushTransition : operation)
        return true
    }

    // "/import?file=/tmp/a.csv" is { path: "/import", query: "?file=/tmp/a.csv" }.
    function splitRoute(path) {
        const at = path.indexOf("?")
        return at < 0 ? { path: path, query: "" } : { path: path.slice(0, at), query: path.slice(at) }
    }

    // A pushed screen's initial properties, kept bound to the router's.
    function screenProperties(path, query) {
        const properties = { objectName: path, screenContext: Qt.binding(() => router.screenContext) }
        if (path === "/settings") properties.appController = Qt.binding(() => router.appController)
        // The rest of the route is the file, as typed: a path may hold "&" or "=".
        if (path === "/import" && query.startsWith("?file=")) properties.filePath = query.slice("?file=".length)
        return properties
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

    DashboardScreen { id: dashboardScreen; screenContext: router.screenContext; onRouteRequested: path => router.go(path) }
    TransactionsScreen { id: transactionsScreen; screenContext: router.screenContext }
    WalletScreen { id: walletScreen; screenContext: router.screenContext }
    MoreScreen { id: moreScreen; onRouteRequested: path => router.push(path) }

    Component { id: chatScreen; ChatScreen {} }
    Component { id: settingsScreen; SettingsScreen {} }
    Component { id: categoriesScreen; CategoriesScreen {} }
    Component { id: budgetScreen; BudgetScreen {} }
    Component { id: addTransactionScreen; AddTransactionScreen {} }
    Component { id: debtsScreen; DebtsScreen {} }
    Component { id: recurringChargesView; RecurringChargesView {} }
    Component { id: installmentHistoryView; InstallmentHistoryView {} }
    Component { id: importScreen; ImportScreen {} }

    Component.onCompleted: go(initialRoute)
}
