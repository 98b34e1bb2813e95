import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// Both this device and the cloud changed since the last sync: which side wins.
// chose("keepLocal" or "keepRemote"), or cancelled() for "Cancelar" and a tap outside.
Dialog {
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
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 360, 440)
    modal: true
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

    footer: Flow {
        leftPadding: 16
        rightPadding: 16
        bottomPadding: 12
        spacing: 8
        layoutDirection: Qt.RightToLeft
        // Right to left: the primary action ends the row, as in the other dialogs.
        Button {
            objectName: "keepLocalButton"
            text: "Mantener este dispositivo"
            highlighted: true
            onClicked: dialog.answer("keepLocal")
        }
        Button {
            objectName: "keepRemoteButton"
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
            objectName: "cancelConflictButton"
            text: "Cancelar"
            flat: true
            onClicked: dialog.close()
        }
    }
}
