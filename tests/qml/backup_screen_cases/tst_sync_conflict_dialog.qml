import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// The conflict dialog: its texts, its buttons in order, and what each answers.
TestCase {
    id: testCase
    name: "SyncConflictDialog"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component {
        id: dialogComponent
        SyncConflictDialog {}
    }

    function openDialog() {
        const dialog = createTemporaryObject(dialogComponent, testCase)
        dialog.ask()
        tryCompare(dialog, "opened", true)
        return dialog
    }

    function test_texts_and_buttons() {
        const dialog = openDialog()
        compare(dialog.title, "Conflicto de sincronización")
        compare(findChild(dialog.contentItem, "conflictParagraph0").text,
                "Hay cambios en este dispositivo y en la nube desde el último sync que no se pueden combinar automáticamente. Elige qué datos conservar:")
        compare(findChild(dialog.contentItem, "conflictParagraph1").text,
                "\"Mantener este dispositivo\" sube tus datos locales y sobreescribe la nube — perderías los cambios hechos en el otro dispositivo desde el último sync.")
        compare(findChild(dialog.contentItem, "conflictParagraph2").text,
                "\"Usar los datos de la nube\" reemplaza los datos de este dispositivo con los de la nube — perderías tus cambios locales desde el último sync.")
        const cancel = findChild(dialog.footer, "cancelConflictButton")
        const remote = findChild(dialog.footer, "keepRemoteButton")
        const local = findChild(dialog.footer, "keepLocalButton")
        compare(cancel.text, "Cancelar")
        compare(remote.text, "Usar los datos de la nube")
        compare(local.text, "Mantener este dispositivo")
        verify(cancel.flat)
        verify(local.highlighted)
        verify(!remote.highlighted)
        // Read left to right on one row.
        verify(cancel.mapToItem(null, 0, 0).x < remote.mapToItem(null, 0, 0).x ||
               cancel.mapToItem(null, 0, 0).y < remote.mapToItem(null, 0, 0).y)
        verify(remote.mapToItem(null, 0, 0).x < local.mapToItem(null, 0, 0).x ||
               remote.mapToItem(null, 0, 0).y < local.mapToItem(null, 0, 0).y)
    }

    SignalSpy { id: chose; signalName: "chose" }
    SignalSpy { id: cancelled; signalName: "cancelled" }

    function answerOf(act) {
        const dialog = openDialog()
        chose.clear()
        cancelled.clear()
        chose.target = dialog
        cancelled.target = dialog
        act(dialog)
        tryCompare(dialog, "visible", false)
        return chose.count > 0 ? chose.signalArguments[0][0] : (cancelled.count > 0 ? "cancelled" : "none")
    }

    function test_each_way_out() {
        compare(answerOf(d => mouseClick(findChild(d.footer, "keepLocalButton"))), "keepLocal")
        compare(answerOf(d => mouseClick(findChild(d.footer, "keepRemoteButton"))), "keepRemote")
        compare(answerOf(d => mouseClick(findChild(d.footer, "cancelConflictButton"))), "cancelled")
        // A tap outside the dialog counts as cancel.
        compare(answerOf(d => mouseClick(testCase, 5, 5)), "cancelled")
        compare(chose.count, 0)
    }
}
