import QtQuick
import QtQuick.Controls
import QtTest
import Lumarest

// The chat screen over a scripted assistant on a loopback answer server.
TestCase {
    id: testCase
    name: "ChatScreen"
    width: 420
    height: 860
    visible: true
    when: windowShown

    Component { id: chatComponent; ChatScreen { width: 420; height: 860; screenContext: testScreenContext } }

    function openChat() {
        const screen = createTemporaryObject(chatComponent, testCase)
        tryVerify(() => screen.viewModel.state !== LedgerViewModel.Loading)
        return screen
    }

    function bubbleTexts(screen) {
        const list = findChild(screen, "messageList")
        const texts = []
        // A delegate exists only once the list has laid out the new row.
        for (let i = 0; i < list.count; ++i) {
            const bubble = list.itemAtIndex(i)
            texts.push(bubble ? bubble.text : null)
        }
        return texts
    }

    function test_question_and_streamed_answer() {
        testAssistant.useKeywordRouter(false)
        testAssistant.setAnswer(["Tienes ", "$1500.00 en total."])
        const screen = openChat()
        compare(findChild(screen.header, "subtitle").text, "OpenAI")
        verify(!findChild(screen, "routerNotice").visible)

        // Blanks are not sent and stay in the field.
        screen.questionField.text = "   "
        screen.questionField.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(screen.questionField.text, "   ")
        compare(screen.viewModel.messages.count, 0)

        screen.questionField.text = "¿Cuánto tengo en total?"
        keyClick(Qt.Key_Return)
        compare(screen.questionField.text, "")
        tryCompare(screen.viewModel, "answering", false)
        const expected = ["¿Cuánto tengo en total?", "Tienes $1500.00 en total."]
        tryVerify(() => JSON.stringify(bubbleTexts(screen)) === JSON.stringify(expected), 5000,
                  "bubbles: " + JSON.stringify(bubbleTexts(screen)))
        verify(!findChild(screen, "streamingBubble").visible)
    }

    function test_router_notice_until_understood() {
        testAssistant.useKeywordRouter(true)
        const screen = openChat()
        compare(findChild(screen.header, "subtitle").text, "Ollama")
        const notice = findChild(screen, "routerNotice")
        verify(notice.visible)
        // The notice has just appeared: click once its layout has placed the button.
        const understood = findChild(screen, "dismissNoticeButton")
        tryVerify(() => understood.width > 0 && understood.y > 0)
        waitForRendering(screen)
        mouseClick(understood)
        tryVerify(() => !notice.visible)
        testAssistant.useKeywordRouter(false)
    }
}
