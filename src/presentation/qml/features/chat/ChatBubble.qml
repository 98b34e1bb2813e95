import QtQuick
import QtQuick.Controls
import Lumarest

// One message of the chat: the user's on the right, the assistant's on the
// left, each side in its own tint. The text is plain, never markup.
Item {
    id: bubble
    required property bool fromUser
    required property string text

    implicitHeight: box.height + 8
    width: ListView.view ? ListView.view.width : implicitWidth

    Rectangle {
        id: box
        readonly property real maxWidth: bubble.width * 0.8
        anchors.right: bubble.fromUser ? parent.right : undefined
        anchors.left: bubble.fromUser ? undefined : parent.left
        anchors.top: parent.top
        width: Math.min(maxWidth, label.implicitWidth + 24)
        height: label.implicitHeight + 16
        radius: 14
        color: bubble.fromUser ? AppTheme.current.primary : AppTheme.current.surfaceContainer

        Label {
            id: label
            objectName: "bubbleText"
            x: 12
            y: 8
            width: box.maxWidth - 24
            text: bubble.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: bubble.fromUser ? AppTheme.current.onPrimary : AppTheme.current.onSurface
            // Short texts shrink the bubble to their own width.
            Component.onCompleted: width = Qt.binding(() => Math.min(box.maxWidth - 24, implicitWidth))
        }
    }
}
