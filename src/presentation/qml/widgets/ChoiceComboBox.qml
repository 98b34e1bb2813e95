import QtQuick
import QtQuick.Controls

// A drop-down that always shows its owner's choice: chosenIndex, -1 for none,
// which shows `placeholder`. ComboBox picks an entry by itself whenever its
// list is replaced (the first one, or the old index in the new list) and
// when the user picks; each such change is put back to chosenIndex, which the
// owner moves in onActivated. Shown is therefore only what the owner holds.
ComboBox {
    id: box
    property int chosenIndex: -1
    property string placeholder: ""

    currentIndex: chosenIndex
    displayText: currentIndex < 0 ? placeholder : currentText
    onCurrentIndexChanged: if (currentIndex !== chosenIndex) currentIndex = Qt.binding(() => box.chosenIndex)
}
