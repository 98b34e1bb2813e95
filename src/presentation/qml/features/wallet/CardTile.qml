import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumarest

// One card: its usage tile with the editable figures and days, the recurring
// charges on it and the delete button.
CardUsageTile {
    id: tile
    required property string cardId
    required property string limitText
    required property string limitEdit
    required property string spentText
    required property string spentEdit
    required property string nextPaymentText
    required property string nextPaymentEdit
    required property int cutoffDay
    required property int paymentDueDay
    required property string cutoffText
    required property string paymentDayText
    required property list<string> charges
    signal amountEditRequested(int field, string caption, string value)
    signal dayEditRequested(int field, string caption, string value)
    signal removeRequested()


    aboveBar: [
        EditableValueRow {
            objectName: "limitRow"
            Layout.fillWidth: true
            caption: "Límite / Presupuesto"
            value: tile.limitText
            onEditRequested: tile.amountEditRequested(CardsViewModel.Limit, caption, tile.limitEdit)
        },
        EditableValueRow {
            objectName: "spentRow"
            Layout.fillWidth: true
            caption: "Consumo del mes"
            value: tile.spentText
            onEditRequested: tile.amountEditRequested(CardsViewModel.MonthlySpent, caption, tile.spentEdit)
        },
        EditableValueRow {
            objectName: "nextPaymentRow"
            Layout.fillWidth: true
            caption: "Próximo pago"
            value: tile.nextPaymentText
            onEditRequested: tile.amountEditRequested(CardsViewModel.NextPayment, caption, tile.nextPaymentEdit)
        }
    ]

    belowAvailable: [
        EditableValueRow {
            objectName: "cutoffRow"
            Layout.fillWidth: true
            caption: "Día de corte"
            value: tile.cutoffText
            onEditRequested: tile.dayEditRequested(CardsViewModel.Cutoff, caption, String(tile.cutoffDay))
        },
        EditableValueRow {
            objectName: "paymentDayRow"
            Layout.fillWidth: true
            caption: "Día de próximo pago"
            value: tile.paymentDayText
            onEditRequested: tile.dayEditRequested(CardsViewModel.PaymentDue, caption, String(tile.paymentDueDay))
        },
        ColumnLayout {
            objectName: "activeCharges"
            Layout.fillWidth: true
            visible: tile.charges.length > 0
            spacing: 2
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTheme.current.outline }
            Label {
                Layout.topMargin: 4
                text: "CARGOS ACTIVOS"
                font.pixelSize: 11
                color: AppTheme.current.onSurfaceVariant
            }
            Repeater {
                model: tile.charges
                delegate: Label {
                    required property string modelData
                    Layout.fillWidth: true
                    text: modelData
                    elide: Text.ElideRight
                    font: AppTheme.bodySmall
                    color: AppTheme.current.onSurface
                }
            }
        },
        Button {
            objectName: "removeCardButton"
            flat: true
            text: "Eliminar tarjeta"
            Material.foreground: AppTheme.current.error
            font: AppTheme.labelLarge
            onClicked: tile.removeRequested()
        }
    ]
}
