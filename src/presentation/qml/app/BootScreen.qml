import QtQuick
import QtQuick.Controls

// Shown while the start-up job runs: only a progress indicator.
Item {
    BusyIndicator {
        anchors.centerIn: parent
        running: true
    }
}
