pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Lumarest

// The "Más" tab: the secondary screens, each opened over the shell.
ReadablePage {
    id: screen
    signal routeRequested(string path)

    ListView {
        anchors.fill: parent
        topMargin: 8
        bottomMargin: screen.addButtonClearance
        model: [
            { title: "Deudas", icon: "request_quote", path: "/debts" },
            { title: "Cargos recurrentes", icon: "autorenew", path: "/recurring" },
            { title: "Historial de cuotas", icon: "history", path: "/installment-history" },
            { title: "Categorías", icon: "category", path: "/categories" },
            { title: "Presupuesto mensual de gastos", icon: "savings", path: "/budget" },
            { title: "Importar movimientos", icon: "upload_file", path: "/import" },
            { title: "Configuración", icon: "settings", path: "/settings", dividerAbove: true }
        ]
        delegate: MoreEntryDelegate {
            required property var modelData
            title: modelData.title
            iconName: modelData.icon
            path: modelData.path
            dividerAbove: modelData.dividerAbove === true
            onClicked: screen.routeRequested(path)
        }
        ScrollIndicator.vertical: ScrollIndicator {}
    }
}
