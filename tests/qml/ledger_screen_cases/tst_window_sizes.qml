import QtQuick
import QtTest
import Lumarest

// Every route of the application, over a filled ledger, in windows of a phone,
// a tablet, a small laptop and a desktop: nothing lies outside the window, the
// navigation and the add action can be reached, lists stay readable, the add
// button leaves the last row of a list clear, and sheets take the shape of the
// window's size class.
TestCase {
    id: testCase
    name: "WindowSizes"
    width: 200
    height: 200
    visible: true
    when: windowShown

    Component {
        id: appComponent
        Main { controller: testAppController; initialRoute: "/home"; screenContext: testScreenContext }
    }

    readonly property var tabRoutes: ["/home", "/movements", "/wallet", "/more"]
    readonly property var pushedRoutes: ["/chat", "/settings", "/categories", "/budget", "/add", "/debts",
                                         "/recurring", "/installment-history"]
    // The list of each route that must hold its rows to the readable width.
    readonly property var mainLists: ({
        "/home": "dashboardBody", "/movements": "transactionList", "/wallet": "accountsList",
        "/categories": "categoriesList", "/debts": "debtsList", "/recurring": "chargesList"
    })

    property var app: null
    property var router: null

    function initTestCase() {
        compare(testSampleLedger.seed(), "")
        testThemeSetting.store("dark")
        testAppController.start()
    }

    function openApp(size) {
        app = createTemporaryObject(appComponent, testCase, { width: size.width, height: size.height })
        tryVerify(() => (router = findChild(app.contentItem, "appRouter")) !== null
                  && testAppController.bootState === AppController.Running, 5000)
        compare(app.width, size.width)
        compare(app.height, size.height)
    }

    function showRoute(path) {
        verify(router.go(path), path)
        tryCompare(router, "currentPath", path)
        tryCompare(router.rootStack, "busy", false)
        wait(300)  // the live lists arrive and lay out
        const page = router.rootStack.depth > 1 ? router.rootStack.currentItem
                                                : router.shell.branchStack(router.shell.currentIndex).currentItem
        waitForItemPolished(page)
        return page
    }

    function describe(item) {
        const names = []
        for (let it = item; it !== null && names.length < 8; it = it.parent)
            names.push(it.objectName !== "" ? it.objectName : String(it).split("(")[0])
        return names.join(" < ")
    }

    function windowRect(item) {
        const origin = item.mapToItem(null, 0, 0)
        return { x: origin.x, y: origin.y, width: item.width, height: item.height }
    }

    // The visible items under `item` that reach past the window's left or right
    // edge. Material's drop shadows reach past their controls by design, and a
    // content item only holds what it shows, so neither counts itself.
    function horizontallyOutside(item, found) {
        if (!item.visible || item.opacity === 0 || String(item).startsWith("ElevationEffect")) return found
        const holder = item.parent !== null && item.parent.contentItem === item
        if (item.width > 0 && !holder) {
            const r = windowRect(item)
            if (r.x < -0.5 || r.x + r.width > app.width + 0.5)
                found.push(describe(item) + " at x " + r.x + ", width " + r.width)
        }
        for (let i = 0; i < item.children.length; ++i) horizontallyOutside(item.children[i], found)
        return found
    }

    // Visible, enabled, not empty and wholly inside the window.
    function verifyReachable(item, what) {
        verify(item !== null, what + " exists")
        verify(item.visible && item.enabled, what + " is visible and enabled")
        const r = windowRect(item)
        verify(r.width > 0 && r.height > 0, what + " has a size")
        verify(r.x >= 0 && r.y >= 0 && r.x + r.width <= app.width && r.y + r.height <= app.height,
               what + " lies inside the window: " + JSON.stringify(r))
    }

    // Scrolled to its end, as far as a finger can take it, the list's last row
    // ends above the floating add button.
    function verifyLastRowClearsAddButton(page, listName, path) {
        const list = findChild(page, listName)
        const addButton = findChild(router, "addButton")
        const isListView = typeof list.positionViewAtEnd === "function"
        if (isListView) {
            verify(list.count > 0, path + " has rows")
            list.positionViewAtEnd()  // lays the last rows out, so the content height is exact
            waitForItemPolished(list)
        }
        list.contentY = list.originY + list.contentHeight + list.bottomMargin - list.height
        waitForItemPolished(list)
        const last = isListView ? list.itemAtIndex(list.count - 1) : list.contentItem.children[0]
        verify(last !== null, path + " shows its last row")
        const bottom = last.mapToItem(null, 0, last.height).y
        verify(bottom <= addButton.mapToItem(null, 0, 0).y,
               path + ": the last row ends at " + bottom + ", under the add button")
    }

    function test_every_route_fits_data() {
        return [
            { tag: "phone 420x860", width: 420, height: 860, compact: true },
            { tag: "tablet 700x900", width: 700, height: 900, compact: false },
            { tag: "laptop 1024x768", width: 1024, height: 768, compact: false },
            { tag: "desktop 1440x900", width: 1440, height: 900, compact: false }
        ]
    }
    function test_every_route_fits(data) {
        openApp(data)
        compare(router.shell.compact, data.compact)

        for (const path of tabRoutes) {
            const page = showRoute(path)
            compare(horizontallyOutside(page, []), [], path + " lies within the window")
            // Beside the rail a tab takes the window's whole height.
            if (!data.compact) {
                const r = windowRect(page)
                verify(r.y === 0 && r.height === data.height, path + " spans the height: " + JSON.stringify(r))
            }
            for (const tab of tabRoutes) verifyReachable(findChild(router, "tab:" + tab), path + ": tab " + tab)
            verifyReachable(findChild(router, "addButton"), path + ": add button")
            verifyReachable(findChild(router, "assistantButton"), path + ": assistant button")
            if (path in mainLists) {
                verify(findChild(page, mainLists[path]).width <= page.readableWidth, path + " list is readable")
                if (data.compact) verifyLastRowClearsAddButton(page, mainLists[path], path)
            }
        }
        // The rail puts the navigation down the left edge, the bar along the bottom.
        const home = windowRect(findChild(router, "tab:/home"))
        if (data.compact) verify(home.y > data.height - 100, "bottom bar")
        else verify(home.x < 100, "rail on the left")

        for (const path of pushedRoutes) {
            const page = showRoute(path)
            compare(horizontallyOutside(page, []), [], path + " lies within the window")
            verifyReachable(findChild(page, "backButton"), path + ": back arrow")
            if (path in mainLists)
                verify(findChild(page, mainLists[path]).width <= page.readableWidth, path + " list is readable")
        }
    }

    function test_sheets_follow_the_size_class_data() {
        return test_every_route_fits_data()
    }
    function test_sheets_follow_the_size_class(data) {
        openApp(data)
        const page = showRoute("/wallet")
        const button = findChild(page, "newAccountButton")
        mouseClick(button)
        const sheet = button.sheet
        tryCompare(sheet, "opened", true)
        verify(sheet.formItem !== null)
        const r = windowRect(sheet.contentItem)
        if (data.compact) {
            // Along the bottom edge, the window's whole width.
            compare(sheet.edge, Qt.BottomEdge)
            compare(sheet.width, data.width)
            fuzzyCompare(sheet.y + sheet.height, data.height, 1)
        } else {
            // Centred, no wider than a dialog.
            verify(sheet.width <= 560)
            fuzzyCompare(sheet.x + sheet.width / 2, data.width / 2, 1)
            fuzzyCompare(sheet.y + sheet.height / 2, data.height / 2, 1)
        }
        verify(r.x >= 0 && r.x + r.width <= data.width, "the form lies within the window")
        sheet.close()
        tryCompare(sheet, "visible", false)
    }
}
