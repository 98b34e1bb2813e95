import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// The amount and day dialogs: the current value, focused; "Guardar" hands the
// typed text on, "Cancelar" and dismissing hand nothing.
TestCase {
    id: testCase
    name: "EditDialogs"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component { id: amountDialog; AmountEditDialog {} }
    Component { id: dayDialog; DayEditDialog {} }

    function openDialog(component, title, value) {
        const dialog = createTemporaryObject(component, testCase)
        const saved = []
        dialog.edit(title, value, text => saved.push(text))
        tryCompare(dialog, "opened", true)
        return { dialog: dialog, saved: saved }
    }

    function test_shows_the_value_focused_and_saves_what_was_typed_data() {
        return [{ tag: "amount", component: amountDialog, title: "Saldo", value: "10.00", typed: "-20" },
                { tag: "day", component: dayDialog, title: "Día de corte", value: "15", typed: "28" }]
    }
    function test_shows_the_value_focused_and_saves_what_was_typed(data) {
        const opened = openDialog(data.component, data.title, data.value)
        compare(opened.dialog.title, data.title)
        compare(opened.dialog.field.text, data.value)
        verify(opened.dialog.field.activeFocus)
        opened.dialog.field.selectAll()
        keyClick(Qt.Key_Delete)
        for (const ch of data.typed) keyClick(ch)
        mouseClick(findChild(opened.dialog.footer, "saveButton"))
        tryCompare(opened.dialog, "visible", false)
        compare(opened.saved, [data.typed])
    }

    function test_cancel_and_escape_save_nothing() {
        let opened = openDialog(amountDialog, "Saldo", "10.00")
        mouseClick(findChild(opened.dialog.footer, "cancelButton"))
        tryCompare(opened.dialog, "visible", false)
        compare(opened.saved, [])

        opened = openDialog(amountDialog, "Saldo", "10.00")
        keyClick(Qt.Key_Escape)
        tryCompare(opened.dialog, "visible", false)
        compare(opened.saved, [])
    }

    function test_enter_saves() {
        const opened = openDialog(dayDialog, "Día de próximo pago", "5")
        keyClick(Qt.Key_Return)
        tryCompare(opened.dialog, "visible", false)
        compare(opened.saved, ["5"])
    }
}
