import QtQuick
import QtQuick.Controls
import Lumarest

// Shown while there is no account at all.
Column {
    id: panel
    signal addAccountRequested()
    spacing: 16

    AppIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        iconName: "wallet"
        size: 64
    }
    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Para empezar, agrega tu primera cuenta"
        font.pixelSize: 16
        horizontalAlignment: Text.AlignHCenter
    }
    PrimaryButton {
        objectName: "addAccountButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Agregar cuenta"
        onClicked: panel.addAccountRequested()
    }
}
