import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Lumarest

// Pictures of the chat and settings screens in both themes, saved to
// `screenshotDirectory` when it is set (nothing is checked beyond what shows).
TestCase {
    id: testCase
    name: "AssistantScreenshots"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component { id: chatComponent; ChatScreen { width: 420; height: 860; screenContext: testScreenContext } }
    Component {
        id: settingsComponent
        SettingsScreen { width: 420; height: 860; screenContext: testScreenContext; appController: testAppController }
    }

    function shot(item, name) {
        wait(350)
        grabImage(item).save(screenshotDirectory + "/" + name + ".png")
    }

    function test_both_themes() {
        if (screenshotDirectory === "") skip("LUMAREST_SCREENSHOT_DIR is not set")
        for (const dark of [true, false]) {
            AppTheme.isDark = dark
            // Inherited by the screens; an attached property as an initial property crashes Qt 6.4.
            testCase.Material.theme = dark ? Material.Dark : Material.Light
            const suffix = dark ? "dark" : "light"

            const settings = createTemporaryObject(settingsComponent, testCase)
            tryVerify(() => settings.assistantViewModel.state !== LedgerViewModel.Loading)
            settings.assistantViewModel.chooseProvider(2)
            settings.assistantSection.apiKeyField.text = "sk-test-123456"
            mouseClick(findChild(settings, "saveKeyButton"))
            mouseClick(findChild(settings, "testKeyButton"))
            tryVerify(() => findChild(settings, "assistantStatus").text !== "")
            shot(settings, "settings-" + suffix)
            settings.destroy()

            testAssistant.useKeywordRouter(false)
            testAssistant.setAnswer(["Tu balance total es ", "$1,250.00: $1,000.00 en Banco y $250.00 en Efectivo."])
            const chat = createTemporaryObject(chatComponent, testCase)
            tryVerify(() => chat.viewModel.state !== LedgerViewModel.Loading)
            chat.questionField.text = "¿Cuánto tengo en total?"
            mouseClick(findChild(chat, "sendButton"))
            tryCompare(chat.viewModel, "answering", false)
            shot(chat, "chat-" + suffix)
            chat.destroy()

            testAssistant.useKeywordRouter(true)
            const routed = createTemporaryObject(chatComponent, testCase)
            tryVerify(() => routed.viewModel.state !== LedgerViewModel.Loading)
            shot(routed, "chat-router-notice-" + suffix)
            routed.destroy()
            testAssistant.useKeywordRouter(false)
        }
    }
}
