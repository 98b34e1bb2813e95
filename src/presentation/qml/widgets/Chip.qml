import QtQuick
import QtQuick.Controls
import Lumarest

// A small rounded label: a status or a kind.
Label {
    id: chip
    property color tint: AppTheme.current.primary
    property real backgroundOpacity: 0.15

    leftPadding: 10
    rightPadding: 10
    topPadding: 4
    bottomPadding: 4
    font: AppTheme.labelMedium
    color: tint
    background: Rectangle {
        radius: 8
        color: Qt.rgba(chip.tint.r, chip.tint.g, chip.tint.b, chip.backgroundOpacity)
    }
}
