pragma Singleton
import QtQuick

// The Material 3 window size classes the layout follows, and the widths built on them.
QtObject {
    // Compact below this width (phones): app bar, bottom bar and floating add button.
    readonly property int mediumMinWidth: 600
    // Expanded from this width: room for the dashboard's two columns.
    readonly property int expandedMinWidth: 840
    // Lists and forms stay this wide at most, centred, so amounts stay near their text.
    readonly property int readableWidth: 840
    function isCompact(windowWidth: real): bool {
        return windowWidth < mediumMinWidth
    }
    // What a tab's list leaves below its last row so the floating add button, shown
    // over the tabs of compact windows only, never covers it: the button (56), its
    // margin (16) and a gap (16).
    function addButtonClearance(windowWidth: real): int {
        return isCompact(windowWidth) ? 88 : 0
    }
}
