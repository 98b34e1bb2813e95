import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The recurring charges and instalment plans: the add form at the top, then
// one tile a charge. The list makes its header and tiles apart from this
// file's ids, so they reach it as ListView.view.
ListView {
    required property RecurringChargesViewModel viewModel
    required property ScreenContext screenContext
    signal noticeRequested(string text)

    topMargin: 8
    bottomMargin: 24
    spacing: 12
    model: viewModel.charges

    header: ColumnLayout {
        id: heading
        readonly property RecurringChargesList charges: ListView.view as RecurringChargesList
        width: charges.width
        QuickAddButton {
            objectName: "newChargeButton"
            Layout.leftMargin: 8
            label: "Nuevo cargo recurrente"
            form: Component { AddRecurringChargeForm {} }
            formProperties: ({ viewModel: heading.charges.viewModel, screenContext: heading.charges.screenContext })
            onFormFailed: message => heading.charges.noticeRequested(message)
        }
        Label {
            objectName: "emptyCharges"
            Layout.leftMargin: 16
            visible: heading.charges.count === 0
            text: "Sin cargos recurrentes."
            color: AppTheme.current.onSurfaceVariant
        }
    }

    delegate: RecurringChargeTile {
        id: tile
        readonly property RecurringChargesList charges: ListView.view as RecurringChargesList
        x: 16
        width: charges.width - 32
        onRemoveRequested: charges.viewModel.removeCharge(tile.chargeId)
        onApplyNowRequested: charges.viewModel.applyNow(tile.chargeId)
    }
}
