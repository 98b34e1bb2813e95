import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// A month calendar from 1 January 2000 to 1 January 2100. Choosing a day
// reports it with picked(date); closing it otherwise keeps the form's date.
ModalDialog {
    id: dialog
    signal picked(date date)
    readonly property date firstDay: new Date(2000, 0, 1)
    readonly property date lastDay: new Date(2100, 0, 1)
    property int shownYear: 2000
    property int shownMonth: 0
    property date selected: new Date()
    readonly property alias grid: grid

    function openOn(day) {
        selected = day
        shownYear = day.getFullYear()
        shownMonth = day.getMonth()
        open()
    }
    function step(months) {
        const month = shownYear * 12 + shownMonth + months
        if (month < 2000 * 12 || month > 2100 * 12) return
        shownYear = Math.floor(month / 12)
        shownMonth = month % 12
    }

    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 340, 360)
    standardButtons: Dialog.Cancel

    header: RowLayout {
        spacing: 0
        ToolButton { objectName: "previousMonth"; text: "‹"; font.pixelSize: 22; onClicked: dialog.step(-1) }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            font: AppTheme.titleMedium
            text: grid.title
        }
        ToolButton { objectName: "nextMonth"; text: "›"; font.pixelSize: 22; onClicked: dialog.step(1) }
    }

    ColumnLayout {
        anchors.fill: parent
        DayOfWeekRow {
            Layout.fillWidth: true
            locale: grid.locale // qmllint disable type
        }
        MonthGrid {
            id: grid
            Layout.fillWidth: true
            year: dialog.shownYear
            month: dialog.shownMonth
            locale: Qt.locale("es_ES") // qmllint disable type
            title: locale.standaloneMonthName(month) + " " + year // qmllint disable type
            delegate: CalendarDay {}
            // Basic's grid of days, with each day told what the picker shows: the
            // grid makes its days apart from this file's ids.
            contentItem: Grid {
                rows: 6
                columns: 7
                rowSpacing: grid.spacing
                columnSpacing: grid.spacing
                Repeater {
                    model: grid.source
                    delegate: grid.delegate
                    onItemAdded: (index, item) => {
                        const cell = item as CalendarDay
                        cell.firstDay = dialog.firstDay
                        cell.lastDay = dialog.lastDay
                        cell.shownMonth = Qt.binding(() => grid.month)
                        cell.selected = Qt.binding(() => dialog.selected)
                    }
                }
            }
            onClicked: date => {
                if (date < dialog.firstDay || date > dialog.lastDay) return
                dialog.picked(date)
                dialog.close()
            }
        }
    }
}
