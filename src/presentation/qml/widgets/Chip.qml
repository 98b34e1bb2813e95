import QtQuick
import QtQuick.Controls
import Lumarest

// A small rounded label: a status or a kind.
Label {
    id: chip
    property color tint: AppTheme.current.primary
    property real backgroundOpacity: AppTheme.tintOpacity
    // The tint itself by default; a strong background needs the page's text colour to stay readable.
    property color textColor: tint

    leftPadding: 10
    rightPadding: 10
    topPadding: 4
    bottomPadding: 4
    font: AppTheme.labelMedium
    color: textColor
    background: Rectangle {
        radius: 8
        color: Qt.rgba(chip.tint.r, chip.tint.g, chip.tint.b, chip.backgroundOpacity)
    }
}
