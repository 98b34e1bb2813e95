import QtQuick
import Lumarest

// A drop-down that always shows its owner's choice: chosenIndex, -1 for none,
// which shows `placeholder`. ComboBox picks an entry by itself whenever its
// list is replaced (the first one, or the old index in the new list); each
// such change is put back. A pick in the popup stays until the popup closes,
// since activated() reads it; the owner moves chosenIndex in onActivated, or
// the pick is put back too. Every selector of the application reads
// "Ninguna" while nothing is chosen (all of them name feminine things:
// cuenta, tarjeta, categoría).
OutlinedComboBox {
    id: box
    property int chosenIndex: -1
    property string placeholder: "Ninguna"

    function showChosen() {
        if (currentIndex !== chosenIndex) currentIndex = Qt.binding(() => box.chosenIndex)
    }

    currentIndex: chosenIndex
    displayText: currentIndex < 0 ? placeholder : currentText
    onCurrentIndexChanged: if (!(popup && popup.visible)) showChosen()

    Connections {
        target: box.popup
        function onAboutToHide() { box.showChosen() }
    }
}
