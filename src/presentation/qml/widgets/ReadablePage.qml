import QtQuick
import QtQuick.Controls
import Lumarest

// A screen whose content is held to a readable width, centred, on wide
// windows, while its header and footer (app bar, tabs) span the page.
Page {
    // The widest the content grows.
    property int readableWidth: SizeClass.readableWidth
    // Room a tab's list leaves below its last row for the floating add button.
    readonly property int addButtonClearance: SizeClass.addButtonClearance(Window.width)

    horizontalPadding: Math.max(0, Math.floor((width - readableWidth) / 2))
}
