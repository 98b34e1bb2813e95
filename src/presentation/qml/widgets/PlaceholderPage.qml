import QtQuick
import QtQuick.Controls
import Lumarest

// Stands in for a screen not built yet: only its title. A pushed screen shows the
// title in its own app bar with a back arrow; a tab shows it in the middle.
Page {
    id: page
    required property string screenTitle
    property bool pushed: false

    title: screenTitle
    header: ScreenAppBar {
        visible: page.pushed
        title: page.screenTitle
        onBackRequested: page.StackView.view.pop()
    }

    Label {
        anchors.centerIn: parent
        visible: !page.pushed
        text: page.screenTitle
        font: AppTheme.headlineSmall
        color: AppTheme.current.onSurface
    }
}
