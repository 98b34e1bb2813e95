import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// The preview's lines. On narrow windows the file's settings and the summary
// come first, as the list's header, and scroll away with the lines. The list
// makes its header and rows apart from this file's ids, so they reach it as
// ListView.view.
ListView {
    required property ImportViewModel viewModel
    property bool compact: false
    // Until the user scrolls, the top shows, however the header grows (a file
    // opening, the columns unfolding): ListView would keep its first row in place.
    property bool scrolled: false
    signal chooseFileRequested()

    onMovementStarted: scrolled = true

    clip: true
    bottomMargin: 24
    model: viewModel.lines
    header: compact ? panels : null
    delegate: ImportLineDelegate { viewModel: (ListView.view as ImportLinesList).viewModel }
    ScrollIndicator.vertical: ScrollIndicator {}

    Component {
        id: panels
        ColumnLayout {
            id: heading
            readonly property ImportLinesList lines: ListView.view as ImportLinesList
            width: lines.width
            spacing: 16
            onHeightChanged: if (!lines.scrolled) lines.positionViewAtBeginning()
            ImportSourcePanel {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 16
                viewModel: heading.lines.viewModel
                compact: true
                onChooseFileRequested: heading.lines.chooseFileRequested()
            }
            ImportSummaryPanel {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 16
                viewModel: heading.lines.viewModel
            }
        }
    }
}
