import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The assistant chat, opened from the app bar: the provider line, the bubbles,
// the answer while it streams, and the question field.
ReadablePage {
    id: screen
    property ScreenContext screenContext: null
    readonly property alias viewModel: vm
    readonly property alias questionField: questionField

    function send() {
        if (vm.send(questionField.text)) questionField.clear()
    }

    title: "Asistente"
    header: ScreenAppBar {
        title: "Asistente"
        subtitle: vm.providerLine
        onBackRequested: screen.StackView.view.pop()
    }
    background: Rectangle { color: AppTheme.current.background }

    ChatViewModel {
        id: vm
        context: screen.screenContext
    }

    LoadStateView {
        anchors.fill: parent
        viewModel: vm
        errorFont: AppTheme.bodyLarge
        errorMargin: 24
    }

    ColumnLayout {
        anchors.fill: parent
        visible: vm.state === LedgerViewModel.Ready
        spacing: 0

        Rectangle {
            objectName: "routerNotice"
            Layout.fillWidth: true
            Layout.margins: 12
            visible: vm.routerNoticeVisible
            implicitHeight: noticeColumn.implicitHeight + 24
            radius: 12
            color: AppTheme.current.indicator
            ColumnLayout {
                id: noticeColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
                Label {
                    Layout.fillWidth: true
                    text: "Este proveedor no soporta herramientas nativamente — responde preguntas comunes por palabras clave, pero no puede extraer detalles de preguntas más específicas."
                    wrapMode: Text.Wrap
                    font: AppTheme.bodyMedium
                    color: AppTheme.current.onIndicator
                }
                Button {
                    objectName: "dismissNoticeButton"
                    Layout.alignment: Qt.AlignRight
                    text: "Entendido"
                    flat: true
                    onClicked: vm.dismissRouterNotice()
                }
            }
        }

        ChatMessageList {
            objectName: "messageList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            viewModel: vm
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 8
            spacing: 4
            OutlinedTextField {
                id: questionField
                objectName: "questionField"
                Layout.fillWidth: true
                placeholderText: "Pregunta algo sobre tus finanzas…"
                onAccepted: screen.send()
            }
            IconToolButton {
                objectName: "sendButton"
                iconName: "send"
                tooltip: "Enviar"
                iconColor: AppTheme.current.primary
                onClicked: screen.send()
            }
        }
    }
}
