import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Lumarest

// A drop-down in the shared outlined frame (FieldFrame), flush with the text
// fields: no raised card, no shadow.
ComboBox {
    id: box
    topInset: 0
    bottomInset: 0
    Material.elevation: 0
    background: FieldFrame { focused: box.activeFocus; hovered: box.hovered }
}
