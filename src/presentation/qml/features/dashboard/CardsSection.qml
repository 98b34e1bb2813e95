import QtQuick
import QtQuick.Layouts
import Lumarest

// Every card's usage this cycle.
ColumnLayout {
    id: section
    required property DashboardViewModel viewModel
    spacing: 8

    SectionHeading { text: "Tarjetas" }

    Repeater {
        objectName: "cardTiles"
        model: section.viewModel.cardTiles
        CardUsageTile {
            Layout.fillWidth: true
        }
    }
}
