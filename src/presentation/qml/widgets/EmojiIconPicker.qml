pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Lumarest

// The icon chooser of a category: one chip per emoji, the chosen one marked.
// Shared by the add-transaction form and the categories screen.
Flow {
    id: picker
    required property string selected
    signal picked(string emoji)

    // The aeroplane and the weight lifter carry the emoji presentation selector.
    readonly property var emojis: ["🍔", "🍕", "☕", "🛒", "🚗", "🚌", "⛽", "🏠", "💡", "📱", "🎬", "🎮",
        "📚", "💊", "🏥", "👕", "💇", "✈\uFE0F", "🏨", "🎁", "💰", "💳", "📈", "🐷", "🎓", "🐾",
        "🏋\uFE0F", "🍺", "🎵", "🔧", "🟠"]

    spacing: 4

    Repeater {
        model: picker.emojis
        delegate: Button {
            required property string modelData
            objectName: "emoji_" + modelData
            // Marked while it is the chosen emoji.
            highlighted: modelData === picker.selected
            flat: !highlighted
            text: modelData
            font.family: AppTheme.emojiFamily
            font.pixelSize: 18
            implicitWidth: 44
            implicitHeight: 44
            topInset: 0
            bottomInset: 0
            padding: 0
            onClicked: picker.picked(modelData)
        }
    }
}
