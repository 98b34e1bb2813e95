import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// The categories' edit and delete dialogs and the budget screen, over a real ledger.
TestCase {
    id: testCase
    name: "CategoriesAndBudget"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component { id: categoriesComponent; CategoriesScreen { width: 420; height: 860; screenContext: testScreenContext } }
    Component { id: budgetComponent; BudgetScreen { width: 420; height: 860; screenContext: testScreenContext } }

    // A screen list's rows as plain objects.
    function rowsOf(model) {
        return Array.from({ length: model.count }, (_, row) => model.get(row))
    }

    function test_edit_dialog_keeps_a_refused_name_open() {
        const screen = createTemporaryObject(categoriesComponent, testCase)
        const list = findChild(screen, "categoriesList")
        tryVerify(() => list.count > 0)
        const row = list.itemAtIndex(0)
        mouseClick(findChild(row, "editButton"))
        const dialog = screen.editDialog
        tryCompare(dialog, "opened", true)
        compare(dialog.nameField.text, row.label)

        dialog.nameField.text = "  "
        mouseClick(findChild(dialog.footer, "saveButton"))
        tryVerify(() => findChild(dialog, "errorLabel").visible)
        verify(dialog.opened)

        dialog.nameField.text = "Antojos"
        mouseClick(findChild(findChild(dialog, "colorPicker"), "swatch_#06b6d4"))
        compare(dialog.color, "#06b6d4")
        mouseClick(findChild(dialog.footer, "saveButton"))
        tryCompare(dialog, "visible", false)
        tryCompare(screen.notice, "text", "Categoría actualizada")
        tryVerify(() => rowsOf(screen.viewModel.categories).some(c => c.label === "Antojos" && c.color === "#06b6d4"))
    }

    function test_delete_asks_first() {
        const screen = createTemporaryObject(categoriesComponent, testCase)
        const list = findChild(screen, "categoriesList")
        tryVerify(() => list.count > 0)
        const before = list.count
        const label = list.itemAtIndex(0).label
        mouseClick(findChild(list.itemAtIndex(0), "deleteButton"))
        tryCompare(screen.deleteDialog, "opened", true)
        compare(screen.deleteDialog.title, "Eliminar categoría")
        mouseClick(findChild(screen.deleteDialog.footer, "cancelDeleteButton"))
        tryCompare(screen.deleteDialog, "visible", false)
        compare(list.count, before)

        mouseClick(findChild(list.itemAtIndex(0), "deleteButton"))
        tryCompare(screen.deleteDialog, "opened", true)
        mouseClick(findChild(screen.deleteDialog.footer, "confirmDeleteButton"))
        tryCompare(list, "count", before - 1)
        verify(!rowsOf(screen.viewModel.categories).some(c => c.label === label))
    }

    function test_budget() {
        let screen = createTemporaryObject(budgetComponent, testCase)
        compare(screen.amountField.text, "")
        screen.amountField.text = "abc"
        mouseClick(findChild(screen, "saveBudgetButton"))
        tryCompare(screen.notice, "text", "Presupuesto inválido")
        compare(screen.amountField.text, "abc")
        screen.amountField.text = "1500"
        mouseClick(findChild(screen, "saveBudgetButton"))
        tryCompare(screen.notice, "text", "Presupuesto guardado")
        screen.destroy()

        screen = createTemporaryObject(budgetComponent, testCase)
        tryCompare(screen.amountField, "text", "1500.00")
    }
}
