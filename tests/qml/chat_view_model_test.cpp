/*
 * Drives the chat view model against a scripted assistant whose answers come from a loopback
 * server, so tests decide when each fragment arrives. A fixture wires server, conversation,
 * assistant and ledger context together, and open() then binds a view model to that context. The
 * tests script the server, send a question and poll until the answer ends, comparing the bubbles
 * shown. They cover the provider line, an unavailable assistant, streaming, timeouts, UI-thread
 * responsiveness and closing the chat in mid-answer.
 */
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <memory>

#include "presentation/features/chat/chat_view_model.h"
#include "support/row_maps.h"
#include "support/scripted_assistant.h"
#include "support/view_model_ledger.h"

// Lets exception_ptr serve as a test data column, which needs a registered metatype. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(std::exception_ptr)

namespace lumarest {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackAnswerServer;
using testing::LoopbackConversation;
using testing::ScriptedAssistant;
using testing::ViewModelLedger;

// The longest gap between ticks of a 1 ms timer on the UI thread while `done` is false.
qint64 longestUiStepMs(const std::function<bool()>& done, int atMostMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer ticker;
    ticker.setInterval(1);
    // Each tick measures the time since the previous one. Ticks at 1, 2 and 40 ms give a longest
    // gap of 38, meaning something held the event loop for about that long.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    ticker.start();
    // Runs the event loop so the ticker can fire. The result is ignored, so callers check
    // afterwards that their condition really holds.
    QTest::qWaitFor(done, atMostMs);
    return longest;
}

// A chat over a loopback answer server, with the given settings.
struct ChatFixture {
    explicit ChatFixture(LlmSettings settings = {}, bool keywordRouter = false,
                         std::chrono::milliseconds silenceLimit = 5000ms) {
        assistant->settings = std::move(settings);
        // Built in the body because it needs the port of the running server. The assistant must be
        // in the context before open() hands that context to a view model.
        conversation = std::make_shared<LoopbackConversation>(server.port(), silenceLimit, keywordRouter);
        assistant->chat = conversation;
        ledger.context.setAssistant(assistant);
    }
    // Returns null if the view model is still loading after 5 s, so callers verify the pointer
    // first. An unavailable assistant still yields a view model, with its error text set.
    std::unique_ptr<ChatViewModel> open() {
        auto chat = std::make_unique<ChatViewModel>();
        chat->setContext(&ledger.context);
        if (!QTest::qWaitFor([&] { return chat->state() != LedgerViewModel::State::Loading; }, 5000)) return nullptr;
        return chat;
    }

    // Declared first and therefore destroyed last, after the ledger, assistant and conversation
    // members that work with it.
    LoopbackAnswerServer server;
    ViewModelLedger ledger;
    // Shared with the ledger context, so a test can still change the assistant between building
    // the fixture and calling open().
    std::shared_ptr<ScriptedAssistant> assistant = std::make_shared<ScriptedAssistant>();
    std::shared_ptr<LoopbackConversation> conversation;
};

// Flattens the messages into one string each, "> " for the user and "< " for the assistant, so a
// single comparison checks text, order and author.
QStringList bubbleTexts(ChatViewModel& chat) {
    QStringList texts;
    for (const QVariant& message : testing::rowMaps(chat.messages()))
        texts.append((message.toMap().value("fromUser").toBool() ? "> " : "< ") + message.toMap().value("text").toString());
    return texts;
}

}  // namespace

class ChatViewModelTest : public QObject {
    Q_OBJECT

private slots:
    void providerLineAndRouterNotice_data() {
        // The provider type travels as an int and is cast back in the test, which avoids
        // registering the enum as a metatype.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("keywordRouter");
        QTest::addColumn<QString>("line");
        QTest::newRow("openai without model") << int(LlmProviderType::openai) << "" << false << "OpenAI";
        QTest::newRow("anthropic with model") << int(LlmProviderType::anthropic) << "claude-x" << false
                                              << "Anthropic · claude-x";
        QTest::newRow("ollama") << int(LlmProviderType::ollama) << "gemma2:2b" << true << "Ollama · gemma2:2b";
    }
    void providerLineAndRouterNotice() {
        QFETCH(int, type);
        QFETCH(QString, model);
        QFETCH(bool, keywordRouter);
        QFETCH(QString, line);
        LlmSettings settings{.providerType = LlmProviderType(type)};
        // An empty column leaves modelName at its default, the case where the line shows the
        // provider name alone.
        if (!model.isEmpty()) settings.modelName = model.toStdString();
        ChatFixture fixture(settings, keywordRouter);
        auto chat = fixture.open();
        QVERIFY(chat);
        QCOMPARE(chat->errorText(), QString());
        QCOMPARE(chat->providerLine(), line);
        QCOMPARE(chat->routerNoticeVisible(), keywordRouter);
        // Dismissing is also called when no notice was visible, and must leave it hidden.
        chat->dismissRouterNotice();
        QVERIFY(!chat->routerNoticeVisible());
    }

    void unavailableAssistantShowsItsText_data() {
        QTest::addColumn<std::exception_ptr>("failure");
        QTest::addColumn<QString>("text");
        const char* noKey = "No hay una API key configurada. Ve a Configuración para agregar una.";
        const char* noUrl = "No se configuró la URL de Ollama. Ve a Configuración.";
        QTest::newRow("no key") << std::make_exception_ptr(ChatUnavailable(noKey)) << noKey;
        QTest::newRow("no url") << std::make_exception_ptr(ChatUnavailable(noUrl)) << noUrl;
        // Only ChatUnavailable text reaches the user as written; other exceptions are replaced by
        // a general message, so "disk I/O error" is not shown.
        QTest::newRow("anything else") << std::make_exception_ptr(std::runtime_error("disk I/O error"))
                                       << "Ocurrió un error inesperado. Intenta de nuevo.";
    }
    void unavailableAssistantShowsItsText() {
        QFETCH(std::exception_ptr, failure);
        QFETCH(QString, text);
        ChatFixture fixture;
        // Set before open(), since the view model picks up the failure while loading.
        fixture.assistant->unavailable = failure;
        auto chat = fixture.open();
        QVERIFY(chat);
        QCOMPARE(chat->errorText(), text);
        // The question is discarded: the field clears, nothing is asked.
        QVERIFY(chat->send("Hola"));
        QVERIFY(testing::rowMaps(chat->messages()).isEmpty());
        QVERIFY(!chat->answering());
    }

    void answerGrowsAsItStreams() {
        ChatFixture fixture;
        fixture.server.setAnswer({"Tienes ", "$1500.00 ", "en total."});
        // Keeps the server waiting after "Tienes ", which gives the checks below time to see a
        // half-finished answer; release() ends the hold early.
        fixture.server.holdAfterFirstFragment(5000ms);
        auto chat = fixture.open();
        QVERIFY(chat);

        // A blank question is refused with false, while the next one is accepted and loses its
        // outer spaces.
        QVERIFY(!chat->send("   "));
        QVERIFY(chat->send("  ¿Cuánto tengo en total?  "));
        QVERIFY(chat->answering());
        QCOMPARE(chat->streamingText(), QString());  // "Escribiendo…"
        // One question at a time: a second press finds the answer in progress.
        QVERIFY(!chat->send("¿Cuánto tengo en total?"));

        // The first piece is on screen while the server still holds the last one.
        QVERIFY(QTest::qWaitFor([&] { return chat->streamingText() == "Tienes "; }, 5000));
        // Only one fragment has left the server, so the text on screen cannot come from a
        // completed answer.
        QCOMPARE(fixture.server.fragmentsSent(), 1);
        fixture.server.release();
        QVERIFY(QTest::qWaitFor([&] { return !chat->answering(); }, 5000));
        QCOMPARE(bubbleTexts(*chat), QStringList({"> ¿Cuánto tengo en total?", "< Tienes $1500.00 en total."}));
        QCOMPARE(chat->streamingText(), QString());
        // Exactly one question reached the conversation: neither the blank one nor the second
        // press got through.
        QCOMPARE(fixture.conversation->questions, std::vector<std::string>{"¿Cuánto tengo en total?"});
    }

    void failuresEndInAnAssistantBubble() {
        // The service stays silent after its first fragment for longer than the limit.
        ChatFixture fixture({}, false, 300ms);
        fixture.server.setAnswer({"Un momento", "…"});
        // The 2000 ms hold outlasts the fixture's 300 ms silence limit, so the question times out.
        fixture.server.holdAfterFirstFragment(2000ms);
        auto chat = fixture.open();
        QVERIFY(chat);
        QVERIFY(chat->send("Hola"));
        QVERIFY(QTest::qWaitFor([&] { return !chat->answering(); }, 5000));
        // The error text takes the place of the partial answer; "Un momento" does not remain as a
        // bubble.
        QCOMPARE(bubbleTexts(*chat), QStringList({"> Hola", "< La consulta tardó demasiado. Intenta de nuevo."}));

        // The field stays usable: the next question is answered.
        fixture.server.release();
        fixture.server.setAnswer({"Listo."});
        QVERIFY(chat->send("Otra vez"));
        QVERIFY(QTest::qWaitFor([&] { return !chat->answering(); }, 5000));
        QCOMPARE(bubbleTexts(*chat).last(), QString("< Listo."));
    }

    void uiThreadNeverWaitsForTheProvider() {
        // A long streamed answer: many small fragments.
        ChatFixture fixture({}, false, 300ms);
        // Each fragment is 8 characters including its trailing space, so the finished answer must
        // hold 400 * 8 = 3200. Losing a fragment or trimming the end would change that size.
        std::vector<std::string> fragments(400, "palabra ");
        fixture.server.setAnswer(fragments);
        auto chat = fixture.open();
        QVERIFY(chat);
        QVERIFY(chat->send("Resumen"));
        const qint64 streaming = longestUiStepMs([&] { return !chat->answering(); });
        QVERIFY(!chat->answering());
        QCOMPARE(testing::rowMaps(chat->messages()).last().toMap().value("text").toString().size(), 400 * 8);

        // A provider that times out.
        fixture.server.setAnswer({"a", "b"});
        fixture.server.holdAfterFirstFragment(2000ms);
        QVERIFY(chat->send("Hola"));
        const qint64 timingOut = longestUiStepMs([&] { return !chat->answering(); });
        QVERIFY(!chat->answering());
        qInfo("longest UI-thread step: %lld ms while streaming, %lld ms while timing out", streaming, timingOut);
        // The bound is well under the 300 ms silence limit, so a UI thread that sat out the
        // timeout would exceed it.
        QVERIFY2(streaming <= 100, qPrintable(QString::number(streaming)));
        QVERIFY2(timingOut <= 100, qPrintable(QString::number(timingOut)));
    }

    void leavingTheScreenStopsTheAnswer() {
        ChatFixture fixture;
        fixture.server.setAnswer({"Primera parte", " y el resto"});
        fixture.server.holdAfterFirstFragment(5000ms);
        auto chat = fixture.open();
        QVERIFY(chat);
        QVERIFY(chat->send("Hola"));
        // Waits for the first piece so that the view model is destroyed with an answer truly under
        // way.
        QVERIFY(QTest::qWaitFor([&] { return chat->streamingText() == "Primera parte"; }, 5000));
        // Destroys the view model while the server is holding. Releasing afterwards sends the
        // piece that must find nobody listening.
        chat.reset();
        fixture.server.release();
        // The next piece finds the listener stopped, and the transfer is cancelled.
        QVERIFY(QTest::qWaitFor([&] { return fixture.conversation->stoppedByListener.load(); }, 5000));
    }
};

}  // namespace lumarest

QTEST_MAIN(lumarest::ChatViewModelTest)
#include "chat_view_model_test.moc"
