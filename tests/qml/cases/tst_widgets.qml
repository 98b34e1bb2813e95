import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// The shared controls: the quick-add button with its sheet, and the term with a tooltip.
TestCase {
    id: testCase
    name: "Widgets"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component {
        id: quickAdd
        QuickAddButton {
            label: "Nueva cuenta"
            form: Component {
                Column {
                    signal done()
                    objectName: "form"
                    spacing: 8
                    TextField { width: parent.width; placeholderText: "Nombre" }
                    Button { objectName: "saveButton"; text: "Guardar"; onClicked: parent.done() }
                }
            }
        }
    }
    Component {
        id: term
        TermWithTooltip {
            term: "Transferencia"
            explanation: "Mueve dinero entre dos de tus cuentas, no afecta tu balance total"
        }
    }

    function test_quick_add_opens_its_form_in_a_sheet() {
        const button = createTemporaryObject(quickAdd, testCase)
        compare(button.text, "Nueva cuenta")
        verify(button.flat)
        verify(button.icon.source.toString().endsWith("/add.svg"))
        verify(!button.sheet.visible)

        mouseClick(button)
        tryCompare(button.sheet, "opened", true)
        verify(button.sheet.modal)
        compare(button.sheet.edge, Qt.BottomEdge)
        const form = button.sheet.formItem
        verify(form)
        compare(form.objectName, "form")
        // 16 on the left, top and right; 16 plus the (absent) keyboard below.
        const area = button.sheet.scrollArea
        const origin = form.mapToItem(area.contentItem, 0, 0)
        compare(origin.x, 16)
        compare(origin.y, 16)
        compare(form.width, area.width - 32)
        compare(area.contentHeight - (origin.y + form.height), 16)

        // The form closes the sheet itself, and the next opening gets a fresh form.
        mouseClick(findChild(form, "saveButton"))
        tryCompare(button.sheet, "visible", false)
        mouseClick(button)
        tryCompare(button.sheet, "opened", true)
        verify(button.sheet.formItem !== null)
    }

    function test_term_shows_its_text_and_takes_only_its_width() {
        const row = createTemporaryObject(term, testCase)
        const label = row.children[0]
        const icon = row.children[1]
        compare(label.text, "Transferencia")
        compare(icon.width, 14)
        compare(row.width, label.implicitWidth + 4 + 14)
        verify(!row.tooltip.visible)
    }

    function test_term_tooltip_on_hover() {
        const row = createTemporaryObject(term, testCase)
        const icon = row.children[1]
        mouseMove(icon, 7, 7)
        tryCompare(row.tooltip, "visible", true)
        compare(row.tooltip.text, "Mueve dinero entre dos de tus cuentas, no afecta tu balance total")
        mouseMove(testCase, 400, 800)
        tryCompare(row.tooltip, "visible", false)
    }

    function test_term_tooltip_on_long_press() {
        const row = createTemporaryObject(term, testCase)
        const icon = row.children[1]
        mousePress(icon, 7, 7)
        tryCompare(row.tooltip, "visible", true, 3000)
        mouseRelease(icon, 7, 7)
        verify(row.tooltip.visible)
    }
}
