import QtQuick

// The colours of one theme, named after the slots of a Material colour scheme.
QtObject {
    property bool dark
    property color background    // page background
    property color surface       // app bar
    property color surfaceContainer  // bottom navigation bar, sheets
    property color onSurface     // text and icons
    property color onSurfaceVariant  // secondary text, unselected icons
    property color primary
    property color onPrimary
    property color indicator     // selected tab pill (secondary container)
    property color onIndicator
    property color outline       // dividers
}
