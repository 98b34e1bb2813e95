import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// Both this device and the cloud changed since the last sync: which side wins.
// chose("keepLocal" or "keepRemote"), or cancelled() for "Cancelar" and a tap outside.
ModalDialog {
    id: dialog
    signal chose(string resolution)
    signal cancelled()
    property bool answered: false

    function ask() {
        if (visible) return
        answered = false
        open()
    }
    function answer(resolution) {
        answered = true
        close()
        chose(resolution)
    }

    objectName: "syncConflictDialog"
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 360, 440)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: "Conflicto de sincronización"

    onClosed: if (!answered) cancelled()

    ColumnLayout {
        width: parent.width
        spacing: 12
        Repeater {
            model: ["Hay cambios en este dispositivo y en la nube desde el último sync que no se pueden combinar automáticamente. Elige qué datos conservar:",
                    "\"Mantener este dispositivo\" sube tus datos locales y sobreescribe la nube — perderías los cambios hechos en el otro dispositivo desde el último sync.",
                    "\"Usar los datos de la nube\" reemplaza los datos de este dispositivo con los de la nube — perderías tus cambios locales desde el último sync."]
            Label {
                required property string modelData
                required property int index
                objectName: "conflictParagraph" + index
                Layout.fillWidth: true
                text: modelData
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
            }
        }
    }

    // One row when the three fit, otherwise stacked in the same order; always at the end.
    footer: Pane {
        padding: 16
        topPadding: 0
        background: null
        GridLayout {
            id: actions
            readonly property real rowWidth: cancelButton.implicitWidth + keepRemoteButton.implicitWidth
                                             + keepLocalButton.implicitWidth + 2 * columnSpacing
            anchors.right: parent.right
            columns: rowWidth <= parent.width ? 3 : 1
            columnSpacing: 8
            rowSpacing: 4
            Button {
                id: cancelButton
                objectName: "cancelConflictButton"
                Layout.alignment: Qt.AlignRight
                text: "Cancelar"
                flat: true
                onClicked: dialog.close()
            }
            Button {
                id: keepRemoteButton
                objectName: "keepRemoteButton"
                Layout.alignment: Qt.AlignRight
                text: "Usar los datos de la nube"
                // Material's outlined look: no fill, a thin border.
                flat: true
                background: Rectangle {
                    implicitHeight: 40
                    radius: 20
                    color: "transparent"
                    border.width: 1
                    border.color: AppTheme.current.outline
                }
                onClicked: dialog.answer("keepRemote")
            }
            Button {
                id: keepLocalButton
                objectName: "keepLocalButton"
                Layout.alignment: Qt.AlignRight
                text: "Mantener este dispositivo"
                highlighted: true
                onClicked: dialog.answer("keepLocal")
            }
        }
    }
}
