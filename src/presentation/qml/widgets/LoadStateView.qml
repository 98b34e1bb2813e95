import QtQuick
import QtQuick.Controls
import Lumarest

// What a screen shows in place of its content while it loads (a centred
// progress indicator) or when reading it failed (the view model's centred error text).
Item {
    id: loadState
    required property LedgerViewModel viewModel
    // The error text's look, for a screen whose message is its main content.
    property alias errorFont: errorLabel.font
    property int errorMargin: 16

    visible: viewModel.state !== LedgerViewModel.Ready
    BusyIndicator {
        anchors.centerIn: parent
        running: loadState.viewModel.state === LedgerViewModel.Loading
        visible: running
    }
    Label {
        id: errorLabel
        objectName: "loadErrorText"
        anchors.centerIn: parent
        width: parent.width - 2 * loadState.errorMargin
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: loadState.viewModel.state === LedgerViewModel.Failed
        text: loadState.viewModel.errorText
        color: AppTheme.current.onSurface
    }
}
