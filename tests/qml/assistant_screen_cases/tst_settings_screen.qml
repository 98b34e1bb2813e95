import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// The settings screen's assistant, language and appearance sections over a real ledger.
TestCase {
    id: testCase
    name: "SettingsScreen"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component {
        id: settingsComponent
        SettingsScreen { width: 420; height: 860; screenContext: testScreenContext; appController: testAppController }
    }

    function openSettings() {
        const screen = createTemporaryObject(settingsComponent, testCase)
        tryVerify(() => screen.assistantViewModel.state !== LedgerViewModel.Loading)
        return screen
    }

    function test_headings_in_order() {
        const screen = openSettings()
        const names = ["heading_assistant", "heading_language", "heading_appearance", "heading_backup", "heading_sync"]
        const texts = ["Asistente IA", "Idioma", "Apariencia", "Backup", "Sincronización"]
        let previousY = -1
        for (let i = 0; i < names.length; ++i) {
            const heading = findChild(screen, names[i])
            compare(heading.text, texts[i])
            verify(heading.y > previousY, names[i])
            previousY = heading.y
        }
    }

    function test_key_is_masked_and_ollama_has_its_fields() {
        const screen = openSettings()
        const section = screen.assistantSection
        // The case's scripted assistant starts on OpenAI.
        compare(section.apiKeyField.label, "API key de OpenAI")
        compare(section.apiKeyField.input.echoMode, TextInput.Password)
        compare(section.apiKeyField.input.passwordCharacter, "•")

        section.apiKeyField.text = "   "
        mouseClick(findChild(screen, "testKeyButton"))
        compare(findChild(screen, "assistantStatus").text, "✗ Ingresa una API key primero")

        const box = findChild(screen, "providerBox")
        compare(box.count, 4)
        compare(box.textAt(3), "Ollama (local)")
        screen.assistantViewModel.chooseProvider(3)
        tryCompare(findChild(screen, "ollamaUrlField"), "visible", true)
        compare(section.ollamaUrlField.text, "http://localhost:11434")
        verify(!findChild(screen, "apiKeyField").visible)
        compare(findChild(screen, "assistantStatus").text, "")
    }

    function test_theme_applies_at_once() {
        const screen = openSettings()
        testAppController.loadThemeMode()
        tryCompare(testAppController, "themeModeLoading", false)
        verify(findChild(screen, "choice_dark").checked)
        mouseClick(findChild(screen, "choice_light"))
        tryCompare(testAppController, "darkTheme", false)
        verify(findChild(screen, "choice_light").checked)
        mouseClick(findChild(screen, "choice_dark"))
        tryCompare(testAppController, "darkTheme", true)
    }
}
