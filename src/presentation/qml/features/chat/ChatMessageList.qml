import QtQuick
import Lumarest

// The chat's bubbles, then the answer while it streams. The list makes its
// bubbles and footer apart from this file's ids, so they reach it as ListView.view.
ListView {
    id: list
    required property ChatViewModel viewModel

    leftMargin: 12
    rightMargin: 12
    topMargin: 8
    clip: true
    spacing: 4
    model: viewModel.messages
    delegate: ChatBubble {
        width: ListView.view.width - 24
    }
    footer: ChatBubble {
        readonly property ChatMessageList messages: ListView.view as ChatMessageList
        objectName: "streamingBubble"
        width: messages.width - 24
        visible: messages.viewModel.answering
        height: visible ? implicitHeight : 0
        fromUser: false
        text: messages.viewModel.streamingText === "" ? "Escribiendo…" : messages.viewModel.streamingText
    }
    // The newest text stays in sight while it grows.
    onCountChanged: Qt.callLater(positionViewAtEnd) // qmllint disable type
    Connections {
        target: list.viewModel
        function onAnswerChanged() { Qt.callLater(list.positionViewAtEnd) } // qmllint disable type
    }
}
