import QtQuick

// The amount dialog: the value with two decimals, a point as decimal separator.
NumberEditDialog {
    objectName: "amountEditDialog"
    inputHints: Qt.ImhFormattedNumbersOnly
}
