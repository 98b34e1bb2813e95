import QtQuick
import Lumarest

// The notice after the whole ledger was replaced (a pull, a restore, a
// conflict settled for the cloud): its "Deshacer" puts the previous data
// back, and the notice after that offers the same way back again.
TransientNotice {
    id: notice
    property ScreenContext screenContext: null

    function showReplaced(message) { show(message, "Deshacer", () => undoer.undo()) }

    LedgerUndoViewModel {
        id: undoer
        context: notice.screenContext
        onUndone: text => notice.showReplaced(text)
        onNotice: text => notice.show(text)
    }
}
