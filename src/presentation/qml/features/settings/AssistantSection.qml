import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumarest

// "Asistente IA": the provider, its key or its Ollama server, and their tests.
ColumnLayout {
    id: section
    required property AssistantSettingsViewModel viewModel
    readonly property alias apiKeyField: apiKeyField
    readonly property alias ollamaUrlField: ollamaUrlField
    readonly property alias ollamaModelField: ollamaModelField

    Layout.fillWidth: true
    spacing: 12

    Connections {
        target: section.viewModel
        function onApiKeyLoaded(key) { apiKeyField.text = key }
        function onOllamaFieldsLoaded(url, model) {
            ollamaUrlField.text = url
            ollamaModelField.text = model
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Label { text: "Proveedor"; font: AppTheme.labelMedium; color: AppTheme.current.onSurfaceVariant }
        OutlinedComboBox {
            objectName: "providerBox"
            Layout.fillWidth: true
            model: section.viewModel.providerChoices
            currentIndex: section.viewModel.providerIndex
            onActivated: index => section.viewModel.chooseProvider(index)
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: section.viewModel.usesApiKey
        spacing: 8
        LabeledTextField {
            id: apiKeyField
            objectName: "apiKeyField"
            label: section.viewModel.apiKeyLabel
            input.echoMode: TextInput.Password
            input.passwordCharacter: "•"
        }
        RowLayout {
            Layout.fillWidth: true
            PrimaryButton {
                objectName: "saveKeyButton"
                text: "Guardar"
                onClicked: section.viewModel.saveApiKey(apiKeyField.text)
            }
            SecondaryButton {
                objectName: "testKeyButton"
                enabled: !section.viewModel.busy
                text: section.viewModel.busy ? "Probando…" : "Probar conexión"
                onClicked: section.viewModel.testConnection(apiKeyField.text)
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: !section.viewModel.usesApiKey
        spacing: 8
        LabeledTextField {
            id: ollamaUrlField
            objectName: "ollamaUrlField"
            label: "URL del servidor"
            inputMethodHints: Qt.ImhUrlCharactersOnly
        }
        LabeledTextField {
            id: ollamaModelField
            objectName: "ollamaModelField"
            label: "Modelo (ej. llama3, gemma2:2b)"
        }
        RowLayout {
            Layout.fillWidth: true
            PrimaryButton {
                objectName: "saveOllamaButton"
                text: "Guardar"
                onClicked: section.viewModel.saveOllama(ollamaUrlField.text, ollamaModelField.text)
            }
            SecondaryButton {
                objectName: "detectOllamaButton"
                enabled: !section.viewModel.busy
                text: section.viewModel.busy ? "Detectando…" : "Detectar Ollama"
                onClicked: section.viewModel.detectOllama(ollamaUrlField.text, ollamaModelField.text)
            }
        }
    }

    StatusLine { objectName: "assistantStatus"; text: section.viewModel.status }
    Label {
        objectName: "secretStoreNotice"
        Layout.fillWidth: true
        visible: text !== ""
        text: section.viewModel.secretStoreNotice
        wrapMode: Text.Wrap
        font: AppTheme.bodySmall
        color: AppTheme.current.onSurfaceVariant
    }
}
