pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// One statement line in the preview: whether it is imported, its
// description, amount, date and state against the ledger (with why it
// matches), and its category, which the user may change and remember.
Item {
    id: row
    required property ImportViewModel viewModel
    required property int lineIndex
    required property int sourceLine
    required property int status
    required property string statusText
    required property string dateText
    required property string description
    required property string amountText
    required property bool income
    required property string categoryKey
    required property int categoryIndex
    required property string categorySourceText
    required property bool editable
    required property bool included
    required property string reason
    required property string skipReason
    required property bool canRemember
    required property string rulePattern

    readonly property color statusColor: status === ImportLineStatus.Probable ? AppTheme.current.warning
                                       : status === ImportLineStatus.New ? AppTheme.current.fine
                                       : AppTheme.current.onSurfaceVariant

    objectName: "line_" + sourceLine
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: content.implicitHeight + 20

    RowLayout {
        id: content
        x: 4
        y: 10
        width: parent.width - 20
        spacing: 4

        CheckBox {
            objectName: "includeBox"
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: -10
            enabled: row.editable
            checked: row.included
            ToolTip.text: row.included ? "Se importa" : "No se importa"
            ToolTip.visible: hovered
            ToolTip.delay: 500
            onToggled: {
                row.viewModel.setIncluded(row.lineIndex, checked)
                // The preview that follows says what the line is now.
                checked = Qt.binding(() => row.included)
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            opacity: row.editable ? 1 : 0.7

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    Layout.fillWidth: true
                    text: row.description
                    elide: Text.ElideRight
                    font: AppTheme.bodyLarge
                    color: AppTheme.current.onSurface
                }
                Label {
                    objectName: "amountText"
                    text: row.amountText
                    font.bold: true
                    color: row.income ? AppTheme.current.income : AppTheme.current.expense
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    Layout.fillWidth: true
                    text: row.dateText + " · línea " + row.sourceLine
                    elide: Text.ElideRight
                    font: AppTheme.bodySmall
                    color: AppTheme.current.onSurfaceVariant
                }
                Chip {
                    objectName: "statusChip"
                    text: row.statusText
                    tint: row.statusColor
                }
            }
            Label {
                objectName: "reasonText"
                Layout.fillWidth: true
                visible: row.reason !== ""
                text: row.reason
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: row.status === ImportLineStatus.Probable ? AppTheme.current.warning : AppTheme.current.onSurfaceVariant
            }
            Label {
                Layout.fillWidth: true
                visible: row.skipReason !== ""
                text: row.skipReason
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: AppTheme.current.error
            }
            RowLayout {
                Layout.fillWidth: true
                visible: row.editable
                spacing: 8
                ChoiceComboBox {
                    id: categoryBox
                    objectName: "categoryBox"
                    Layout.preferredWidth: 210
                    Layout.preferredHeight: 40
                    model: row.viewModel.categoryChoices
                    textRole: "text"
                    valueRole: "key"
                    chosenIndex: row.categoryIndex
                    placeholder: row.categoryKey
                    onActivated: index => row.viewModel.setCategory(row.lineIndex, categoryBox.valueAt(index))
                }
                Label {
                    Layout.fillWidth: true
                    text: row.categorySourceText
                    elide: Text.ElideRight
                    font: AppTheme.bodySmall
                    color: AppTheme.current.onSurfaceVariant
                }
            }
            Button {
                objectName: "rememberButton"
                visible: row.canRemember
                flat: true
                leftPadding: 8
                rightPadding: 8
                text: "Recordar: «" + row.rulePattern + "» siempre en esta categoría"
                font: AppTheme.labelLarge
                onClicked: row.viewModel.rememberCategory(row.lineIndex)
            }
        }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 48 }
        height: 1
        color: AppTheme.current.outline
    }
}
