import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// The router and the shell: start route, tabs and their stacks, full-screen routes.
TestCase {
    id: testCase
    name: "Router"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component {
        id: routerComponent
        AppRouter { height: testCase.height }
    }
    Component {
        id: detailPage
        Page { objectName: "detailInTab" }
    }

    // The shell's two shapes: the bottom bar of a phone-wide window, the rail of a wider one.
    readonly property var shapes: [
        { tag: "bottom bar", width: 420, compact: true },
        { tag: "rail", width: 1024, compact: false }
    ]

    function createRouter(route, width) {
        const properties = { width: width === undefined ? testCase.width : width }
        if (route !== undefined) properties.initialRoute = route
        const router = createTemporaryObject(routerComponent, testCase, properties)
        verify(router)
        return router
    }
    function tab(router, path) {
        const item = findChild(router, "tab:" + path)
        verify(item, "tab " + path)
        return item
    }
    // A row of the "Más" list, once the list has laid it out.
    function moreEntry(router, path) {
        let entry = null
        tryVerify(() => (entry = findChild(router, "more:" + path)) !== null, 2000, path)
        waitForItemPolished(entry.ListView.view)
        return entry
    }
    function settle(stack) {
        tryCompare(stack, "busy", false)
    }
    function branchScreen(router, index) {
        return router.shell.branchStack(index).currentItem
    }

    function test_initial_route_data() {
        return [
            { tag: "default", route: undefined, path: "/home", tab: 0 },
            { tag: "slash", route: "/", path: "/home", tab: 0 },
            { tag: "empty", route: "", path: "/home", tab: 0 },
            { tag: "tab", route: "/more", path: "/more", tab: 3 },
            { tag: "unknown stays home", route: "/nope", path: "/home", tab: 0 },
            { tag: "pushed over home", route: "/chat", path: "/chat", tab: 0 }
        ]
    }
    function test_initial_route(data) {
        const router = createRouter(data.route)
        settle(router.rootStack)
        compare(router.currentPath, data.path)
        compare(router.shell.currentIndex, data.tab)
        verify(tab(router, router.shell.currentPath).selected)
    }

    function test_starts_on_inicio_data() {
        return shapes
    }
    function test_starts_on_inicio(data) {
        const router = createRouter(undefined, data.width)
        compare(router.shell.compact, data.compact)
        compare(branchScreen(router, 0).title, "Inicio")
        const labels = [0, 1, 2, 3].map(i => router.branches[i].label)
        compare(labels, ["Inicio", "Movimientos", "Billetera", "Más"])
        // The destinations show in order, across the bar or down the rail, with their labels.
        let previous = null
        for (let i = 0; i < 4; ++i) {
            const item = tab(router, router.branches[i].path)
            compare(item.selected, i === 0)
            compare(item.text, labels[i])
            verify(item.visible)
            const at = item.mapToItem(router, 0, 0)
            if (previous !== null) verify(data.compact ? at.x > previous.x : at.y > previous.y)
            previous = at
        }
    }

    function test_tabs_keep_their_stacks_data() {
        return shapes
    }
    function test_tabs_keep_their_stacks(data) {
        const router = createRouter(undefined, data.width)
        const home = router.shell.branchStack(0)
        home.push(detailPage)
        settle(home)

        mouseClick(tab(router, "/movements"))
        compare(router.currentPath, "/movements")
        compare(branchScreen(router, 1).title, "Movimientos")
        verify(branchScreen(router, 1).visible)
        verify(!home.visible)

        mouseClick(tab(router, "/home"))
        compare(router.currentPath, "/home")
        compare(home.depth, 2)
        compare(home.currentItem.objectName, "detailInTab")
        verify(home.currentItem.visible)

        // Selecting the tab already selected goes back to its first page.
        mouseClick(tab(router, "/home"))
        settle(home)
        compare(home.depth, 1)
        compare(home.currentItem.title, "Inicio")
        compare(router.currentPath, "/home")
    }

    function test_add_button_covers_the_shell_data() {
        const rows = []
        for (const shape of shapes) {
            rows.push({ tag: shape.tag + ", back arrow", width: shape.width, useKey: false })
            rows.push({ tag: shape.tag + ", escape key", width: shape.width, useKey: true })
        }
        return rows
    }
    function test_add_button_covers_the_shell(data) {
        const router = createRouter(undefined, data.width)
        mouseClick(tab(router, "/wallet"))
        const addButton = findChild(router, "addButton")
        compare(addButton.ToolTip.text, "Agregar movimiento")
        mouseClick(addButton)
        settle(router.rootStack)

        compare(router.currentPath, "/add")
        const screen = router.rootStack.currentItem
        compare(screen.title, "Agregar")
        compare(screen.height, router.height)
        verify(!tab(router, "/wallet").visible)
        verify(!addButton.visible)

        if (data.useKey) keyClick(Qt.Key_Escape)
        else mouseClick(findChild(screen, "backButton"))
        settle(router.rootStack)
        compare(router.currentPath, "/wallet")
        verify(tab(router, "/wallet").visible)
        verify(tab(router, "/wallet").selected)
        compare(branchScreen(router, 2).title, "Billetera")
    }

    function test_assistant_button_opens_chat_data() {
        return shapes
    }
    function test_assistant_button_opens_chat(data) {
        const router = createRouter(undefined, data.width)
        const assistant = findChild(router, "assistantButton")
        compare(assistant.ToolTip.text, "Preguntar al asistente")
        verify(Qt.colorEqual(assistant.icon.color, AppTheme.orange))
        mouseClick(assistant)
        settle(router.rootStack)
        compare(router.currentPath, "/chat")
        compare(router.rootStack.currentItem.title, "Asistente")
    }

    function test_more_entries_in_order() {
        const router = createRouter("/more")
        const paths = ["/debts", "/recurring", "/installment-history", "/categories", "/budget", "/import", "/settings"]
        const titles = ["Deudas", "Cargos recurrentes", "Historial de cuotas", "Categorías",
                        "Presupuesto mensual de gastos", "Importar movimientos", "Configuración"]
        let previousY = -1
        for (let i = 0; i < paths.length; ++i) {
            const entry = moreEntry(router, paths[i])
            compare(entry.text, titles[i])
            verify(entry.y > previousY)
            compare(entry.dividerAbove, paths[i] === "/settings")
            previousY = entry.y
        }
    }

    function test_more_entry_opens_its_screen_data() {
        return [
            { tag: "/debts", title: "Deudas" },
            { tag: "/recurring", title: "Cargos recurrentes" },
            { tag: "/installment-history", title: "Historial de cuotas" },
            { tag: "/categories", title: "Categorías" },
            { tag: "/budget", title: "Presupuesto" },
            { tag: "/import", title: "Importar movimientos" },
            { tag: "/settings", title: "Configuración" }
        ]
    }
    function test_more_entry_opens_its_screen(data) {
        const router = createRouter()
        mouseClick(tab(router, "/more"))
        mouseClick(moreEntry(router, data.tag))
        settle(router.rootStack)
        compare(router.currentPath, data.tag)
        compare(router.rootStack.currentItem.title, data.title)
        verify(!tab(router, "/more").visible)

        mouseClick(findChild(router.rootStack.currentItem, "backButton"))
        settle(router.rootStack)
        compare(router.currentPath, "/more")
        verify(findChild(router, "more:" + data.tag).visible)
    }

    // The rest of the route after "?file=" is the file, as typed, spaces and "&" included.
    function test_import_route_names_its_file_data() {
        return [
            { tag: "a path", route: "/import?file=/tmp/extractos/mayo & junio.csv", file: "/tmp/extractos/mayo & junio.csv" },
            { tag: "a file URL", route: "/import?file=file:///tmp/a%20b.ofx", file: "file:///tmp/a%20b.ofx" },
            { tag: "no file", route: "/import", file: "" },
            { tag: "another parameter", route: "/import?x=1", file: "" }
        ]
    }
    function test_import_route_names_its_file(data) {
        const router = createRouter(data.route)
        settle(router.rootStack)
        compare(router.currentPath, "/import")
        compare(router.rootStack.currentItem.filePath, data.file)
        verify(router.push("/import?file=/tmp/otro.csv"))
        settle(router.rootStack)
        compare(router.rootStack.currentItem.filePath, "/tmp/otro.csv")
        verify(!router.push("/nope?file=/tmp/otro.csv"))
    }

    function test_go_to_a_tab_closes_pushed_screens() {
        const router = createRouter("/settings")
        settle(router.rootStack)
        verify(router.go("/wallet"))
        settle(router.rootStack)
        compare(router.rootStack.depth, 1)
        compare(router.currentPath, "/wallet")
        verify(!router.go("/nope"))
        verify(!router.push("/home"))  // a tab is not pushed
        compare(router.currentPath, "/wallet")
        compare(router.rootStack.depth, 1)
    }
}
