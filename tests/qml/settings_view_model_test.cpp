/*
 * Drives the settings view models over a test ledger with a scripted assistant, and checks both
 * what they show and what ends up stored. The fixture gives the assistant to the screen context
 * before a view model is attached; open() then attaches one and waits until it has loaded. Choices
 * are stored in the config repository and API keys in the secret store, and the fixture has a
 * reader for each. Storing and connection tests finish after the call that starts them, so the
 * cases wait for a signal or poll with a time limit before they compare.
 */
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "application/providers/app_container.h"
#include "application/secrets/secure_api_key_store.h"
#include "domain/ai/ai_exception.h"
#include "domain/repositories/repositories.h"
#include "platform/session_fallback_secret_store.h"
#include "presentation/features/settings/appearance_view_model.h"
#include "presentation/features/settings/assistant_settings_view_model.h"
#include "support/scripted_assistant.h"
#include "support/view_model_ledger.h"

namespace lumarest {
namespace {

using testing::ScriptedAssistant;
using testing::ViewModelLedger;

// A platform store that cannot be reached (no keyring in this session).
class UnreachableSecretStore : public SecretStore {
public:
    // Reading throws too, instead of returning an empty optional, so "cannot be reached" stays
    // different from "no key stored".
    std::optional<std::string> get(const std::string&) override { throw SecretStoreUnavailable("no D-Bus"); }
    void set(const std::string&, const std::string&) override { throw SecretStoreUnavailable("no D-Bus"); }
    void remove(const std::string&) override { throw SecretStoreUnavailable("no D-Bus"); }
};

// The assistant is shared with the context, so a case can script its settings or failure and
// afterwards read what was asked of it. View models from open() point to the ledger's context, so
// the fixture must outlive them; the cases declare it first for that reason.
struct SettingsFixture {
    SettingsFixture() { ledger.context.setAssistant(assistant); }

    // Opens the assistant section and waits for its values and the key field.
    std::unique_ptr<AssistantSettingsViewModel> open(QString* keyField = nullptr, QStringList* ollamaFields = nullptr) {
        auto settings = std::make_unique<AssistantSettingsViewModel>();
        // Both spies are in place before setContext(), because loading starts there and a signal
        // sent earlier would be missed.
        QSignalSpy key(settings.get(), &AssistantSettingsViewModel::apiKeyLoaded);
        QSignalSpy ollama(settings.get(), &AssistantSettingsViewModel::ollamaFieldsLoaded);
        settings->setContext(&ledger.context);
        // Gives null when loading takes more than five seconds; callers check the pointer before
        // they use it.
        if (!QTest::qWaitFor([&] { return settings->state() != LedgerViewModel::State::Loading; }, 5000)) return nullptr;
        // The signal carries the URL and then the model name.
        if (ollamaFields && !ollama.isEmpty()) *ollamaFields = {ollama[0][0].toString(), ollama[0][1].toString()};
        // The key may arrive after the other values. wait() looks for a further signal, so it is
        // called only when none has been caught yet; a provider without a key is not waited for at
        // all.
        if (settings->usesApiKey() && (key.isEmpty() && !key.wait(5000))) return nullptr;
        if (keyField && !key.isEmpty()) *keyField = key.last()[0].toString();
        return settings;
    }
    std::optional<std::string> setting(const std::string& key) {
        // Comparing the result with a text is simply false while nothing is stored, which lets the
        // cases poll it without a separate check.
        return ledger.job([&] { return ledger.container->configRepositoryProvider().get(key); });
    }
    std::optional<std::string> storedKey(const std::string& provider) {
        return ledger.container->secureApiKeyStoreProvider().get(provider);
    }
    // Waits for the assistant section's status line to show something.
    static QString nextStatus(AssistantSettingsViewModel& settings) {
        // Returns at once when a status already shows, so it fits only where the line is still
        // empty. After a timeout the empty text makes the caller's comparison fail.
        QTest::qWaitFor([&] { return !settings.status().isEmpty(); }, 5000);
        return settings.status();
    }

    ViewModelLedger ledger;
    std::shared_ptr<ScriptedAssistant> assistant = std::make_shared<ScriptedAssistant>();
};

}  // namespace

class SettingsViewModelTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithTheStoredValues() {
        SettingsFixture fixture;
        QString key;
        QStringList ollama;
        auto settings = fixture.open(&key, &ollama);
        QVERIFY(settings);
        // Nothing stored: Gemini, Spanish, no key, the local Ollama URL.
        QCOMPARE(settings->providerIndex(), 0);
        QCOMPARE(settings->apiKeyLabel(), QString("API key de Gemini"));
        QCOMPARE(settings->languageCode(), QString("es"));
        QCOMPARE(key, QString());
        QCOMPARE(ollama, QStringList({"http://localhost:11434", ""}));

        // Changes what the scripted assistant reports as stored; the view model already open is
        // not used for this part, a second one is opened instead.
        fixture.assistant->settings = {.providerType = LlmProviderType::openai,
                                       .modelName = "gpt-4o",
                                       .ollamaUrl = "http://192.168.1.20:11434",
                                       .languageCode = "en"};
        // Keys are filed under the provider's name, so this one appears in the key field only
        // because the settings above select OpenAI.
        fixture.ledger.container->secureApiKeyStoreProvider().set("openai", "sk-stored");
        settings = fixture.open(&key, &ollama);
        QVERIFY(settings);
        // The indices used in these cases are 0 Gemini, 1 Anthropic, 2 OpenAI and 3 Ollama.
        QCOMPARE(settings->providerIndex(), 2);
        QCOMPARE(settings->languageCode(), QString("en"));
        QCOMPARE(key, QString("sk-stored"));
        // The model field gets the stored model name even though the provider is not Ollama.
        QCOMPARE(ollama, QStringList({"http://192.168.1.20:11434", "gpt-4o"}));
    }

    void choosingAProviderStoresItAndLoadsItsKey() {
        SettingsFixture fixture;
        fixture.ledger.container->secureApiKeyStoreProvider().set("anthropic", "sk-ant");
        auto settings = fixture.open();
        QVERIFY(settings);
        // Made after open(), so the key signal from opening is not taken for the one that follows
        // a choice.
        QSignalSpy key(settings.get(), &AssistantSettingsViewModel::apiKeyLoaded);

        settings->chooseProvider(1);
        QVERIFY(key.wait(5000));
        QCOMPARE(key.last()[0].toString(), QString("sk-ant"));
        QCOMPARE(settings->apiKeyLabel(), QString("API key de Anthropic"));
        // The choice is written in the background, so the stored value is polled.
        QVERIFY(QTest::qWaitFor([&] { return fixture.setting("llm_provider_type") == "anthropic"; }, 5000));

        settings->chooseProvider(2);
        QVERIFY(key.wait(5000));
        // The signal comes even without a key, with an empty text, so the previous provider's
        // "sk-ant" does not stay in the field.
        QCOMPARE(key.last()[0].toString(), QString());  // OpenAI has no key yet

        settings->chooseProvider(3);
        QVERIFY(!settings->usesApiKey());
        QVERIFY(QTest::qWaitFor([&] { return fixture.setting("llm_provider_type") == "ollama"; }, 5000));
        // Each of the three choices has to invalidate the assistant, hence at least 3.
        QVERIFY(QTest::qWaitFor([&] { return fixture.assistant->invalidations >= 3; }, 5000));
    }

    void savedKeyGoesToTheSecretStoreOnly() {
        SettingsFixture fixture;
        auto settings = fixture.open();
        QVERIFY(settings);
        settings->chooseProvider(2);
        // Saved right after the choice, with no wait between them, and still filed under "openai".
        // The spaces around the typed key are cut off.
        QCOMPARE(testing::nextNotice(*settings, [&] { settings->saveApiKey("  sk-live-123  "); }),
                 QString("API key guardada"));
        QCOMPARE(fixture.storedKey("openai"), std::optional<std::string>("sk-live-123"));
        // Counts the settings whose value contains part of the key. A setting that was never
        // stored is read as an empty text and does not count.
        const int rowsHoldingTheKey = fixture.ledger.job([&] {
            int rows = 0;
            for (const char* key : {"llm_provider_type", "llm_model_name", "ollama_url", "language_code"})
                if (fixture.ledger.container->configRepositoryProvider().get(key).value_or("").find("sk-live") !=
                    std::string::npos)
                    ++rows;
            return rows;
        });
        QCOMPARE(rowsHoldingTheKey, 0);
        QVERIFY(settings->secretStoreNotice().isEmpty());
    }

    void connectionTestUsesTheTypedKeyAndTheFixedModel_data() {
        QTest::addColumn<int>("provider");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("status");
        // The model column is what the assistant must be made with; the case itself never chooses
        // a model.
        QTest::newRow("gemini ok") << 0 << "gemini-2.5-flash" << false << "✓ Conexión exitosa";
        QTest::newRow("anthropic ok") << 1 << "claude-3-5-sonnet-20241022" << false << "✓ Conexión exitosa";
        QTest::newRow("openai refused") << 2 << "gpt-4o-mini" << true
                                        << "✗ API key inválida de OpenAI. Verifica en Settings.";
    }
    void connectionTestUsesTheTypedKeyAndTheFixedModel() {
        QFETCH(int, provider);
        QFETCH(QString, model);
        QFETCH(bool, fails);
        QFETCH(QString, status);
        SettingsFixture fixture;
        // Differs from the typed key, so the OpenAI row would show it if the stored key were used
        // in place of the typed one.
        fixture.ledger.container->secureApiKeyStoreProvider().set("openai", "sk-stored");
        if (fails) fixture.assistant->testFailure = std::make_exception_ptr(AiException::invalidApiKey("OpenAI"));
        auto settings = fixture.open();
        QVERIFY(settings);
        settings->chooseProvider(provider);

        settings->testConnection(" sk-typed ");
        // Checked before the event loop runs again: the test is started without blocking and its
        // result arrives later, in nextStatus().
        QVERIFY(settings->busy());
        QCOMPARE(SettingsFixture::nextStatus(*settings), status);
        QVERIFY(!settings->busy());
        QCOMPARE(fixture.assistant->madeFrom.size(), size_t(1));
        const auto& made = fixture.assistant->madeFrom.front();
        // The index on screen is compared with the enum's number, so the order of the providers
        // and of LlmProviderType must stay the same.
        QCOMPARE(int(made.settings.providerType), provider);
        QCOMPARE(made.settings.modelName, std::optional<std::string>(model.toStdString()));
        QCOMPARE(made.apiKey, std::optional<std::string>("sk-typed"));
    }

    void blankKeyIsNotTested() {
        SettingsFixture fixture;
        auto settings = fixture.open();
        QVERIFY(settings);
        settings->testConnection("   ");
        // Nothing is left of the three spaces after trimming, so the message is there as soon as
        // the call returns, without waiting.
        QCOMPARE(settings->status(), QString("✗ Ingresa una API key primero"));
        QVERIFY(!settings->busy());
        // Gives a test that was started by mistake time to reach the assistant before the list is
        // checked.
        QTest::qWait(50);
        QVERIFY(fixture.assistant->madeFrom.empty());
    }

    void ollamaSaveAndDetection() {
        SettingsFixture fixture;
        auto settings = fixture.open();
        QVERIFY(settings);
        settings->chooseProvider(3);
        settings->saveOllama("  http://192.168.1.20:11434 ", " gemma2:2b ");
        QVERIFY(QTest::qWaitFor([&] { return fixture.setting("llm_model_name") == "gemma2:2b"; }, 5000));
        // Compared without a wait of its own, so the URL must be stored no later than the model
        // name polled above.
        QCOMPARE(fixture.setting("ollama_url"), std::optional<std::string>("http://192.168.1.20:11434"));

        // Detection tests the typed fields ("llama3" when the model is empty) and stores nothing.
        settings->detectOllama(" http://localhost:11434 ", "  ");
        QCOMPARE(SettingsFixture::nextStatus(*settings), QString("✓ Ollama detectado en http://localhost:11434"));
        const auto& made = fixture.assistant->madeFrom.back();
        QCOMPARE(made.settings.providerType, LlmProviderType::ollama);
        QCOMPARE(made.settings.ollamaUrl, std::optional<std::string>("http://localhost:11434"));
        QCOMPARE(made.settings.modelName, std::optional<std::string>("llama3"));
        // The saved address is still there after localhost was tested.
        QCOMPARE(fixture.setting("ollama_url"), std::optional<std::string>("http://192.168.1.20:11434"));

        fixture.assistant->testFailure =
            std::make_exception_ptr(AiException::lanUnreachable("http://192.168.1.99:11434"));
        settings->detectOllama("http://192.168.1.99:11434", "llama3");
        // Being busy here makes the next wait meaningful. The end is awaited through busy() and
        // not nextStatus(), which would return at once if the earlier success message were still
        // showing.
        QVERIFY(settings->busy());
        QVERIFY(QTest::qWaitFor([&] { return !settings->busy(); }, 5000));
        QCOMPARE(settings->status(), QString("✗ Servidor no accesible en http://192.168.1.99:11434. Verifica la URL y "
                                             "que estés en la misma red."));
    }

    void languageAndThemeAreStored() {
        SettingsFixture fixture;
        auto settings = fixture.open();
        QVERIFY(settings);
        // Opening may already have caused invalidations, so only an increase over this number
        // counts.
        const int before = fixture.assistant->invalidations;
        settings->chooseLanguage("en");
        QCOMPARE(settings->languageCode(), QString("en"));
        QVERIFY(QTest::qWaitFor([&] { return fixture.setting("language_code") == "en"; }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return fixture.assistant->invalidations > before; }, 5000));
        // A language that is not offered is ignored and "en" stays.
        settings->chooseLanguage("fr");
        QCOMPARE(settings->languageCode(), QString("en"));

        AppearanceViewModel appearance;
        appearance.setContext(&fixture.ledger.context);
        QSignalSpy stored(&appearance, &AppearanceViewModel::themeStored);
        appearance.chooseTheme("light");
        QVERIFY(stored.wait(5000));
        QCOMPARE(fixture.setting("theme_mode"), std::optional<std::string>("light"));
        appearance.chooseTheme("sepia");
        // Here the wait has to run out: no signal within 200 ms means the unknown theme was not
        // stored.
        QVERIFY(!stored.wait(200));
        QCOMPARE(fixture.setting("theme_mode"), std::optional<std::string>("light"));
    }

    void unreachableSecretStoreIsToldOnScreen() {
        testing::TempDir dir;
        // Builds its own container, because the secret store has to be given when it is created.
        // The objects are declared in the order they depend on each other, so the view model goes
        // first and the directory last.
        AppContainer container({.dataDirectory = dir.path(),
                                .secretStore = std::make_shared<UnreachableSecretStore>(),
                                .secretStoreNotice = [](const std::string&) {}});
        ScreenContext context(container);
        context.setAssistant(std::make_shared<ScriptedAssistant>());
        AssistantSettingsViewModel settings;
        settings.setContext(&context);
        // Nothing has been saved yet: the failed read of the key during loading is enough to bring
        // up the notice.
        QVERIFY(QTest::qWaitFor([&] { return !settings.secretStoreNotice().isEmpty(); }, 5000));
        QCOMPARE(settings.secretStoreNotice(), QString::fromUtf8(SessionFallbackSecretStore::kUnreadableNotice.data()));
        // Saving still reports success, because the key is kept in memory, and the notice changes
        // from "unreadable" to "this session only". No provider was chosen, so the key belongs to
        // the default one, Gemini.
        QCOMPARE(testing::nextNotice(settings, [&] { settings.saveApiKey("sk-session"); }), QString("API key guardada"));
        QCOMPARE(settings.secretStoreNotice(), QString::fromUtf8(SessionFallbackSecretStore::kSessionOnlyNotice.data()));
        // Kept for this session only, still usable.
        QCOMPARE(container.secureApiKeyStoreProvider().get("gemini"), std::optional<std::string>("sk-session"));
    }
};

}  // namespace lumarest

QTEST_MAIN(lumarest::SettingsViewModelTest)
#include "settings_view_model_test.moc"
