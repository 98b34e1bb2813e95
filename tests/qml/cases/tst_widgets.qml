import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// The shared controls: the quick-add button with its sheet, the term with a
// tooltip, the drop-downs, which show only what their owner has chosen, and
// the dialogs' scrim.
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
    // A form that is made with a category and refuses with a message naming it.
    Component {
        id: refusingForm
        Button {
            required property string category
            signal failed(string message)
            objectName: "form"
            text: category
            onClicked: failed("Sin categoría " + category)
        }
    }
    Component {
        id: quickAddWithProperties
        QuickAddButton {
            label: "Nuevo cargo"
            form: refusingForm
            formProperties: ({ category: "Hogar" })
        }
    }
    Component {
        id: sheetDialogWithProperties
        SheetDialog {
            form: refusingForm
            formProperties: ({ category: "Hogar" })
        }
    }
    Component {
        id: refusalSpy
        SignalSpy { signalName: "formFailed" }
    }
    Component {
        id: term
        TermWithTooltip {
            term: "Transferencia"
            explanation: "Mueve dinero entre dos de tus cuentas, no afecta tu balance total"
        }
    }

    Component {
        id: modalDialog
        ModalDialog { title: "¿Eliminar movimiento?"; standardButtons: Dialog.Cancel }
    }

    // Owners of the drop-downs as the forms own them: the choice is kept by name.
    Component {
        id: labeledComboBox
        LabeledComboBox {
            property string chosenName: ""
            label: "Cuenta"
            choices: []
            chosenIndex: choices.indexOf(chosenName)
            onChosen: index => chosenName = choices[index]
        }
    }
    Component {
        id: nameSelector
        NameSelector {
            label: "Cuenta"
            names: []
            value: ""
            onChosen: name => value = name
        }
    }
    // An owner that keeps its choice whatever the user picks.
    Component {
        id: fixedChoice
        ChoiceComboBox { width: 200; model: ["Mensual", "Anual"]; chosenIndex: 1 }
    }

    function pick(comboBox, index) {
        mouseClick(comboBox)
        tryCompare(comboBox.popup, "opened", true)
        mouseClick(comboBox.popup.contentItem.itemAtIndex(index))
        tryCompare(comboBox.popup, "visible", false)
    }

    function test_drop_down_shows_only_the_owners_choice_data() {
        return [
            { tag: "LabeledComboBox", component: labeledComboBox, list: "choices", placeholder: "Ninguna" },
            { tag: "NameSelector", component: nameSelector, list: "names", placeholder: "Ninguna" }
        ]
    }

    function test_drop_down_shows_only_the_owners_choice(data) {
        const field = createTemporaryObject(data.component, testCase, { width: 300 })
        const box = findChild(field, "comboBox") || field.box
        // The list arrives after the field is built: still nothing chosen.
        field[data.list] = ["Banco", "Caja"]
        compare(box.currentIndex, -1)
        compare(box.displayText, data.placeholder)

        pick(box, 1)
        compare(box.displayText, "Caja")
        // A new list, where the choice has moved: it is still the one shown.
        field[data.list] = ["Ahorros", "Banco", "Caja"]
        compare(box.currentIndex, 2)
        compare(box.displayText, "Caja")
        // The same list again, as a live list re-delivers it.
        field[data.list] = ["Ahorros", "Banco", "Caja"]
        compare(box.displayText, "Caja")
        // The chosen entry is gone: nothing is shown as chosen.
        field[data.list] = ["Banco"]
        compare(box.currentIndex, -1)
        compare(box.displayText, data.placeholder)
    }

    function test_drop_down_shows_the_choice_its_owner_keeps() {
        const box = createTemporaryObject(fixedChoice, testCase)
        compare(box.displayText, "Anual")
        pick(box, 0)
        compare(box.currentIndex, 1)
        compare(box.displayText, "Anual")
    }

    // The dimming rectangles the overlay holds for open modal popups.
    function scrimsShown() {
        const overlayItems = testCase.Overlay.overlay.children
        const scrims = []
        for (let i = 0; i < overlayItems.length; ++i) {
            const item = overlayItems[i]
            if (item.visible && item.color !== undefined && Qt.colorEqual(item.color, AppTheme.scrim)) scrims.push(item)
        }
        return scrims
    }

    function test_a_dialog_dims_the_page_like_the_sheets() {
        compare(scrimsShown().length, 0)
        const dialog = createTemporaryObject(modalDialog, testCase)
        dialog.open()
        tryCompare(dialog, "opened", true)
        compare(scrimsShown().length, 1)
        dialog.close()
        tryCompare(dialog, "visible", false)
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
        compare(scrimsShown().length, 1)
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

    // The bottom sheet (through its button) and the centred dialog.
    function test_a_sheet_makes_its_form_with_its_properties_and_passes_on_a_refusal_data() {
        return [
            { tag: "quick-add button", component: quickAddWithProperties },
            { tag: "centred dialog", component: sheetDialogWithProperties }
        ]
    }
    function test_a_sheet_makes_its_form_with_its_properties_and_passes_on_a_refusal(data) {
        const owner = createTemporaryObject(data.component, testCase)
        const refusals = createTemporaryObject(refusalSpy, testCase, { target: owner })
        const sheet = owner.sheet === undefined ? owner : owner.sheet
        if (sheet === owner) sheet.open()
        else mouseClick(owner)
        tryCompare(sheet, "opened", true)
        const form = sheet.formItem
        compare(form.text, "Hogar")

        mouseClick(form)
        compare(refusals.count, 1)
        compare(refusals.signalArguments[0][0], "Sin categoría Hogar")
        verify(sheet.visible)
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
