import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCharts
import Lumarest

// The month's spending by category: a ring of every category and a legend of the five largest.
ColumnLayout {
    id: section
    required property DashboardViewModel viewModel
    readonly property alias ring: ring
    spacing: 8

    SectionHeading { text: "Top categorías" }

    Label {
        objectName: "noSpending"
        visible: section.viewModel.categorySlices.count === 0
        text: "Sin gastos este mes"
        color: AppTheme.current.onSurfaceVariant
    }

    RowLayout {
        visible: section.viewModel.categorySlices.count > 0
        Layout.fillWidth: true
        spacing: 16

        ChartView {
            id: chart
            Layout.preferredWidth: 120
            Layout.preferredHeight: 120
            legend.visible: false
            backgroundColor: "transparent"
            antialiasing: true
            margins { left: 0; right: 0; top: 0; bottom: 0 }
            plotAreaColor: "transparent"

            PieSeries {
                id: ring
                size: 1.0
                holeSize: 28 / 60
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                objectName: "legend"
                model: section.viewModel.legendRows
                RowLayout {
                    id: legendRow
                    required property string label
                    required property string amountText
                    required property color color
                    Layout.fillWidth: true
                    spacing: 8
                    Rectangle { width: 12; height: 12; radius: 6; color: legendRow.color }
                    Label {
                        Layout.fillWidth: true
                        text: legendRow.label
                        elide: Text.ElideRight
                        color: AppTheme.current.onSurface
                    }
                    Label { text: legendRow.amountText; font: AppTheme.labelLarge; color: AppTheme.current.onSurface }
                }
            }
        }
    }

    function redrawRing() {
        ring.clear()
        const slices = section.viewModel.categorySlices
        for (let i = 0; i < slices.count; ++i) {
            const slice = slices.get(i)
            const drawn = ring.append(slice.label, slice.value)
            drawn.color = slice.color
            drawn.borderColor = slice.color
            drawn.labelVisible = false
        }
    }

    Connections {
        target: section.viewModel
        function onTopCategoriesChanged() { section.redrawRing() }
    }
    Component.onCompleted: redrawRing()
}
