import QtQuick

// The colours of one theme, named after the slots of a Material colour scheme
// and the meanings the screens draw. Every text colour here reads at 4.5:1 or
// more on the backgrounds it is drawn on (tst_theme.qml measures each pair).
QtObject {
    property bool dark
    property color background    // page background
    property color surface       // app bar
    property color surfaceContainer  // bottom navigation bar, sheets, tiles
    property color onSurface     // text and icons
    property color onSurfaceVariant  // secondary text, unselected icons
    property color primary
    property color onPrimary
    property color indicator     // selected tab pill (secondary container)
    property color onIndicator
    property color outline       // dividers
    property color fieldOutline  // the frame of text fields and drop-downs (3:1)
    property color inverseSurface    // transient notices
    property color inverseOnSurface
    property color inversePrimary    // the action of a transient notice

    // Meanings: the same colour wherever the same thing is meant.
    property color income        // money coming in, money owed to the user (green)
    property color expense       // money going out (red)
    property color debt          // money the user owes (pink)
    property color fine          // a figure well within its limit (teal)
    property color warning       // a figure nearing its limit (amber)
    property color error         // over a limit, failures, destructive actions (red)
    property color onError
}
