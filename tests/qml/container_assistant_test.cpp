/*
 * Drives the chat screen's view model through a real ContainerAssistant with a scripted model
 * behind it. A test writes settings into the ledger, fills the fixture's capabilities and answers,
 * opens a chat and asks; the checks then read the chat's texts, the requests the model received
 * and the arguments given to the provider factory. The factory reads those fixture fields when it
 * runs, which happens while a chat opens, so they have to be set before openChat().
 */
#include <QtTest>

#include <memory>

#include "application/ai/container_assistant.h"
#include "application/secrets/secure_api_key_store.h"
#include "core/ai/scripted_provider.h"
#include "domain/ai/ai_exception.h"
#include "domain/repositories/repositories.h"
#include "presentation/features/chat/chat_view_model.h"
#include "support/row_maps.h"
#include "support/view_model_ledger.h"

namespace lumarest {
namespace {

using testing::ScriptedProvider;
using testing::ViewModelLedger;

// The real assistant over a real ledger: settings from the config table, the key
// from the secure store, the orchestrator and its ten tools; only the model is scripted.
struct AssistantFixture {
    // The factory captures this and is kept by the assistant, so the fixture must stay at one
    // address for as long as the assistant can build a provider.
    AssistantFixture() {
        auto assistant = std::make_shared<ContainerAssistant>(
            *ledger.container, [this](const LlmSettings& settings, const std::optional<std::string>& apiKey)
                                  -> std::unique_ptr<LlmProvider> {
                // Recorded before the check below, so a refused build counts in madeWith too.
                madeWith.push_back({settings, apiKey});
                // Ollama needs a URL and no key; the other provider types need a key. Returning
                // null is how the factory reports that the setting is missing.
                const bool configured = settings.providerType == LlmProviderType::ollama ? settings.ollamaUrl.has_value()
                                                                                         : apiKey.has_value();
                if (!configured) return nullptr;
                auto provider = std::make_unique<ScriptedProvider>(capabilities);
                for (auto& answer : answers) provider->script(answer);
                // The raw pointer is taken before the return gives ownership away. It follows the
                // latest provider built, so read it only while that one is alive.
                scripted = provider.get();
                return provider;
            });
        ledger.context.setAssistant(assistant);
    }
    void store(const std::string& key, const std::string& value) {
        ledger.job([&] { ledger.container->configRepositoryProvider().set(key, value); });
    }
    // The chat keeps working with the fixture's context, so declare it after the fixture to have
    // it destroyed first. The wait ends as soon as loading does, whether in success or in an error
    // the caller can compare.
    std::unique_ptr<ChatViewModel> openChat() {
        auto chat = std::make_unique<ChatViewModel>();
        chat->setContext(&ledger.context);
        QTest::qWaitFor([&] { return chat->state() != LedgerViewModel::State::Loading; }, 5000);
        return chat;
    }
    // Relies on answering() being true once send() returns, otherwise the wait would end at once.
    // The answer is the last bubble's text.
    QString ask(ChatViewModel& chat, const QString& question) {
        chat.send(question);
        QTest::qWaitFor([&] { return !chat.answering(); }, 5000);
        return testing::rowMaps(chat.messages()).last().toMap().value("text").toString();
    }

    ViewModelLedger ledger;
    // Function calling is included by default, which keeps the keyword router's notice hidden; a
    // test wanting the router replaces the set.
    std::set<LlmCapability> capabilities{LlmCapability::chat, LlmCapability::functionCalling};
    std::vector<ScriptedProvider::Answer> answers;
    std::vector<std::pair<LlmSettings, std::optional<std::string>>> madeWith;
    ScriptedProvider* scripted = nullptr;  // owned by the orchestrator
};

// Makes one piece per fragment, so a two-fragment answer reaches the chat in two parts and has to
// be joined there.
ScriptedProvider::Answer textAnswer(std::vector<std::string> fragments) {
    ScriptedProvider::Answer answer;
    for (auto& fragment : fragments) answer.pieces.push_back(LlmResponse::text(std::move(fragment)));
    return answer;
}

}  // namespace

class ContainerAssistantTest : public QObject {
    Q_OBJECT

private slots:
    void missingKeyOrUrlReplacesTheChat_data() {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("text");
        QTest::newRow("cloud without key") << "anthropic"
                                           << "No hay una API key configurada. Ve a Configuración para agregar una.";
        QTest::newRow("ollama without url") << "ollama" << "No se configuró la URL de Ollama. Ve a Configuración.";
    }
    void missingKeyOrUrlReplacesTheChat() {
        QFETCH(QString, provider);
        QFETCH(QString, text);
        AssistantFixture fixture;
        // Only the provider type is stored, which leaves the key or the URL absent and makes the
        // factory return null.
        fixture.store("llm_provider_type", provider.toStdString());
        auto chat = fixture.openChat();
        QCOMPARE(chat->errorText(), text);
    }

    void questionThroughATool() {
        AssistantFixture fixture;
        fixture.store("llm_provider_type", "openai");
        fixture.store("llm_model_name", "gpt-4o");
        fixture.ledger.container->secureApiKeyStoreProvider().set("openai", "sk-test");
        ScriptedProvider::Answer toolCall;
        toolCall.pieces.push_back(LlmResponse::toolCall({"get_balance_overview", nlohmann::ordered_json::object(), "call-1"}));
        // Answers are used in order: the first request gets the tool call, the second, sent with
        // the tool's result, gets the text.
        fixture.answers = {toolCall, textAnswer({"Tu balance ", "total es $0.00."})};
        auto chat = fixture.openChat();
        QCOMPARE(chat->errorText(), QString());
        QCOMPARE(chat->providerLine(), QString("OpenAI · gpt-4o"));
        QVERIFY(!chat->routerNoticeVisible());
        // Read before any question is asked: opening the chat has already built the provider with
        // the key stored under "openai".
        QCOMPARE(fixture.madeWith.back().second, std::optional<std::string>("sk-test"));

        QCOMPARE(fixture.ask(*chat, "¿Cuánto tengo?"), QString("Tu balance total es $0.00."));
        // The tool ran on the ledger and its result went back to the model, without tools.
        const auto& second = fixture.scripted->requests.at(1);
        QVERIFY(second.toolNames.empty());
        QCOMPARE(second.conversation.back().role, ChatRole::tool);
        QCOMPARE(second.conversation.back().toolName, std::optional<std::string>("get_balance_overview"));
    }

    void keywordRouterForOllamaAndHistoryUntilInvalidated() {
        AssistantFixture fixture;
        fixture.store("llm_provider_type", "ollama");
        fixture.store("ollama_url", "http://127.0.0.1:9");
        // Without functionCalling the assistant falls back to the keyword router, and the chat
        // shows its notice.
        fixture.capabilities = {LlmCapability::chat, LlmCapability::streaming};
        fixture.answers = {textAnswer({"Hola."}), textAnswer({"Otra vez."})};
        auto chat = fixture.openChat();
        QVERIFY(chat->routerNoticeVisible());
        QCOMPARE(fixture.ask(*chat, "Hola"), QString("Hola."));

        // Reopening keeps the model's history, though the bubbles start empty.
        chat = fixture.openChat();
        QVERIFY(testing::rowMaps(chat->messages()).isEmpty());
        QCOMPARE(fixture.ask(*chat, "¿Y ahora?"), QString("Otra vez."));
        // Two chats but one build: the second chat reused the provider, so its second scripted
        // answer was still waiting.
        QCOMPARE(fixture.madeWith.size(), size_t(1));
        QVERIFY(fixture.scripted->requests.at(1).conversation.size() > fixture.scripted->requests.at(0).conversation.size());

        // A change of settings starts a new conversation.
        fixture.ledger.context.assistant()->invalidate();
        // Set before reopening, because the provider built after invalidate() takes its script
        // from here.
        fixture.answers = {textAnswer({"Nuevo."})};
        chat = fixture.openChat();
        QCOMPARE(fixture.ask(*chat, "Hola"), QString("Nuevo."));
        QCOMPARE(fixture.madeWith.size(), size_t(2));
    }
};

}  // namespace lumarest

QTEST_MAIN(lumarest::ContainerAssistantTest)
#include "container_assistant_test.moc"
