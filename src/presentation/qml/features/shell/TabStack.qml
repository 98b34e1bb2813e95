import QtQuick
import QtQuick.Controls

// One branch of the shell: its own navigation stack, kept while other tabs show.
StackView {
    required property string path
    required property Component screen

    initialItem: screen
}
