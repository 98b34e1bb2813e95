import QtQuick
import QtQuick.Controls
import Lumarest

// What a screen shows in place of its list while the list loads (a centred
// progress indicator) or when reading it failed (the centred error text).
Item {
    id: state
    required property bool loading
    required property string errorText

    visible: loading || errorText !== ""
    BusyIndicator {
        anchors.centerIn: parent
        running: state.loading
        visible: state.loading
    }
    Label {
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: !state.loading && state.errorText !== ""
        text: state.errorText
        color: AppTheme.current.onSurface
    }
}
