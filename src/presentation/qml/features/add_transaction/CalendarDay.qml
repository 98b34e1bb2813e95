import QtQuick
import QtQuick.Controls
import Lumarest

// One day of the date picker's month grid: faded outside the month shown or
// outside the days that can be chosen, bold in the primary colour when chosen.
Label {
    id: cell
    required property date date
    required property int day
    required property int month
    property int shownMonth: -1
    property date selected
    property date firstDay
    property date lastDay
    readonly property bool allowed: date >= firstDay && date <= lastDay

    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    opacity: month === shownMonth && allowed ? 1 : 0.3
    text: day
    font.bold: date.getFullYear() === selected.getFullYear() && date.getMonth() === selected.getMonth()
               && date.getDate() === selected.getDate()
    color: font.bold ? AppTheme.current.primary : AppTheme.current.onSurface
}
