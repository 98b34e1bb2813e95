import QtQuick
import QtQuick.Controls
import Lumarest

// A text field in the shared outlined frame (FieldFrame). Its hint is drawn
// in the secondary text colour: the style's faint hint is unreadable.
TextField {
    id: field
    placeholderTextColor: AppTheme.current.onSurfaceVariant
    padding: 12
    topPadding: 12
    bottomPadding: 12
    background: FieldFrame { focused: field.activeFocus; hovered: field.hovered }
}
