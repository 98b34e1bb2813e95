import QtQuick

// The day dialog: a whole day of the month.
NumberEditDialog {
    objectName: "dayEditDialog"
    inputHints: Qt.ImhDigitsOnly
}
