import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCharts
import Lumarest

// The expenses of the last six months, oldest on the left.
ColumnLayout {
    id: section
    required property DashboardViewModel viewModel
    readonly property alias bars: bars
    spacing: 8

    SectionHeading { text: "Gastos últimos 6 meses" }

    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: 200

        BusyIndicator {
            anchors.centerIn: parent
            running: section.viewModel.trendState === DashboardViewModel.Loading
            visible: running
        }
        Label {
            anchors.centerIn: parent
            visible: section.viewModel.trendState === DashboardViewModel.Failed
            text: section.viewModel.trendErrorText
        }

        ChartView {
            anchors.fill: parent
            visible: section.viewModel.trendState === DashboardViewModel.Ready
            legend.visible: false
            backgroundColor: "transparent"
            plotAreaColor: "transparent"
            antialiasing: true
            margins { left: 0; right: 0; top: 0; bottom: 0 }

            BarSeries {
                id: bars
                barWidth: 0.6
                axisX: BarCategoryAxis {
                    categories: section.viewModel.trendLabels
                    labelsColor: AppTheme.current.onSurfaceVariant
                    labelsFont: AppTheme.labelMedium
                    gridVisible: false
                    lineVisible: false
                }
                // qmllint disable
                // Qt 6.4's qmllint does not resolve QtCharts' ValueAxis, which the engine loads.
                axisY: ValueAxis {
                    visible: false
                    min: 0
                    max: Math.max(section.viewModel.trendMax * 1.1, 1)
                }
                // qmllint enable
                BarSet {
                    label: "Gastos"
                    values: section.viewModel.trendValues
                    color: AppTheme.current.primary
                    borderColor: AppTheme.current.primary
                }
            }
        }
    }
}
