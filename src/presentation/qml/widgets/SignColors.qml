import QtQuick

// The colours of money coming in and going out, and of the delete buttons.
QtObject {
    readonly property color positive: "#22c55e"
    readonly property color negative: "#ef4444"
}
