/*
 * Runs the assistant's settings: provider, API key, Ollama address and model, and language.
 * Loading, key access and connection tests are posted to the background worker and come back
 * through deliverTo(), while plain settings are written through calls(). The stored provider is
 * loaded before its key, since the key is looked up by provider name. After a successful write of
 * a setting or key the assistant services are invalidated, so that they do not go on with old
 * values. provider_ is the shared state that decides which key is read, saved or tested.
 */
#include "presentation/features/settings/assistant_settings_view_model.h"

#include <QPointer>

#include "application/ai/assistant_services.h"
#include "application/providers/app_container.h"
#include "application/secrets/secure_api_key_store.h"
#include "domain/ai/ai_exception.h"
#include "domain/repositories/repositories.h"
#include "platform/session_fallback_secret_store.h"
#include "presentation/shared/assistant_texts.h"
#include "presentation/shared/screen_context.h"
#include "presentation/shared/to_ui_thread.h"

namespace lumarest {

namespace {
// Settings are saved under these names, so renaming one would leave values already stored under
// the old name behind.
constexpr const char* kProviderTypeKey = "llm_provider_type";
constexpr const char* kModelNameKey = "llm_model_name";
constexpr const char* kOllamaUrlKey = "ollama_url";
constexpr const char* kLanguageCodeKey = "language_code";
const QString kDefaultOllamaUrl = QStringLiteral("http://localhost:11434");

std::string providerName(LlmProviderType type) { return std::string(nameOf(type)); }
}  // namespace

// Picks the model for a key test from the provider alone, so the test does not depend on a model
// name the user has saved.
std::string connectionTestModel(LlmProviderType type) {
    switch (type) {
    case LlmProviderType::anthropic: return kDefaultAnthropicModel;
    case LlmProviderType::openai: return kDefaultOpenAiModel;
    // Gemini always uses its own model.
    case LlmProviderType::gemini: return "gemini-2.5-flash";
    case LlmProviderType::ollama: return kDefaultOllamaModel;
    }
    // Reached when the value matches none of the enumerators above; the result is then an empty
    // name.
    return {};
}

// The order must match the numeric values of LlmProviderType, because chooseProvider() casts the
// row index straight to the enum. A label inserted in the middle would make later rows select the
// wrong provider.
QStringList AssistantSettingsViewModel::providerChoices() {
    return {QStringLiteral("Google Gemini"), QStringLiteral("Anthropic Claude"), QStringLiteral("OpenAI GPT"),
            QStringLiteral("Ollama (local)")};
}

QString AssistantSettingsViewModel::apiKeyLabel() const {
    return usesApiKey() ? QStringLiteral("API key de ") + providerLabel(provider_) : QString();
}

void AssistantSettingsViewModel::start() {
    const std::shared_ptr<AssistantServices> assistant = context()->assistant();
    // Without assistant services there is nothing to load from, but loading must still be
    // finished, here with an error text.
    if (!assistant) {
        finishLoading(QStringLiteral("Ocurrió un error inesperado. Intenta de nuevo."));
        return;
    }
    // The view model may be destroyed while the job waits or runs. A QPointer then becomes null,
    // where a captured this would dangle.
    const QPointer<AssistantSettingsViewModel> self(this);
    context()->backgroundWorker().post([assistant, self] {
        try {
            const LlmSettings settings = assistant->loadSettings();
            deliverTo(self, [settings](AssistantSettingsViewModel& vm) {
                // The fields are set before their signals, so a listener that reads a property
                // back gets the loaded value.
                vm.provider_ = settings.providerType;
                vm.languageCode_ = QString::fromStdString(settings.languageCode);
                emit vm.providerIndexChanged();
                emit vm.languageCodeChanged();
                emit vm.ollamaFieldsLoaded(
                    settings.ollamaUrl ? QString::fromStdString(*settings.ollamaUrl) : kDefaultOllamaUrl,
                    QString::fromStdString(settings.modelName.value_or("")));
                vm.finishLoading({});
                // Has to follow the assignment of provider_, which decides whether a key is needed
                // and under which name it is looked up.
                vm.loadApiKey();
            });
        } catch (...) {
            deliverTo(self, [error = describeCurrentException()](AssistantSettingsViewModel& vm) {
                vm.finishLoading(error);
            });
        }
    });
}

void AssistantSettingsViewModel::chooseProvider(int index) {
    // With four choices, 0 to 3 are accepted; -1, which a combo box without a selection reports,
    // is ignored.
    if (index < 0 || index >= static_cast<int>(providerChoices().size())) return;
    provider_ = static_cast<LlmProviderType>(index);
    emit providerIndexChanged();
    // An earlier test result belongs to the previous provider, so it is cleared.
    setStatus({});
    storeSetting(kProviderTypeKey, providerName(provider_));
    loadApiKey();
}

void AssistantSettingsViewModel::loadApiKey() {
    if (!usesApiKey()) return;
    // The name is taken before the job is posted, so the job works with the provider chosen now
    // and does not read provider_ from the worker.
    const std::string name = providerName(provider_);
    AppContainer* container = &this->container();
    withSecretStore([container, name] { return container->secureApiKeyStoreProvider().get(name); },
                    SessionFallbackSecretStore::kUnreadableNotice,
                    [this, type = provider_](const std::optional<std::string>& key) {
                        // A later choice of provider has its own load under way.
                        if (type == provider_) emit apiKeyLoaded(QString::fromStdString(key.value_or("")));
                    });
}

void AssistantSettingsViewModel::saveApiKey(const QString& typed) {
    if (!usesApiKey()) return;
    const std::string name = providerName(provider_);
    const std::string key = typed.trimmed().toStdString();
    AppContainer* container = &this->container();
    withSecretStore(
        [container, name, key] {
            container->secureApiKeyStoreProvider().set(name, key);
            // The job signature is shared with reading a key; a save has no value to return, and
            // its handler ignores the argument.
            return std::optional<std::string>();
        },
        SessionFallbackSecretStore::kSessionOnlyNotice,
        [this](const std::optional<std::string>&) {
            // Runs after the key has been written, so that the services do not pick up the old key
            // again.
            invalidateAssistant();
            emit notice(QStringLiteral("API key guardada"));
        });
}

void AssistantSettingsViewModel::testConnection(const QString& typed) {
    if (busy() || !usesApiKey()) return;
    const std::string key = typed.trimmed().toStdString();
    // The key is trimmed first, so a field holding just spaces gets this message and no test is
    // started.
    if (key.empty()) {
        setStatus(QStringLiteral("✗ Ingresa una API key primero"));
        return;
    }
    // The typed key goes to the test directly, so it can be tried before it is saved.
    LlmSettings settings;
    settings.providerType = provider_;
    settings.modelName = connectionTestModel(provider_);
    runConnectionTest(std::move(settings), key, QStringLiteral("✓ Conexión exitosa"));
}

// The two writes are chained: the model is stored after the URL write succeeds. If the URL write
// fails, its error is shown and the model stays as it was.
void AssistantSettingsViewModel::saveOllama(const QString& url, const QString& model) {
    const std::string modelName = model.trimmed().toStdString();
    storeSetting(kOllamaUrlKey, url.trimmed().toStdString(),
                 [this, modelName] { storeSetting(kModelNameKey, modelName); });
}

void AssistantSettingsViewModel::detectOllama(const QString& url, const QString& model) {
    if (busy()) return;
    const QString trimmedUrl = url.trimmed();
    const QString trimmedModel = model.trimmed();
    LlmSettings settings;
    settings.providerType = LlmProviderType::ollama;
    // An empty model field falls back to the default for this test; nothing is written to the
    // settings.
    settings.modelName = trimmedModel.isEmpty() ? kDefaultOllamaModel : trimmedModel.toStdString();
    settings.ollamaUrl = trimmedUrl.toStdString();
    runConnectionTest(std::move(settings), std::nullopt, QStringLiteral("✓ Ollama detectado en ") + trimmedUrl);
}

// Accepts the two codes exactly as written. The choice shows at once, before the write has
// finished, and a failed write gives a notice without restoring the previous code.
void AssistantSettingsViewModel::chooseLanguage(const QString& code) {
    if (code != QStringLiteral("es") && code != QStringLiteral("en")) return;
    languageCode_ = code;
    emit languageCodeChanged();
    storeSetting(kLanguageCodeKey, code.toStdString());
}

void AssistantSettingsViewModel::storeSetting(const char* key, const std::string& value,
                                              std::function<void()> afterStored) {
    // The key is copied into a std::string and the value is captured by copy, so the job owns
    // both.
    calls().call([this, key = std::string(key), value] { container().configRepositoryProvider().set(key, value); },
                 [this, afterStored = std::move(afterStored)](CallOutcome<std::monostate> outcome) {
                     if (const auto* error = std::get_if<QString>(&outcome)) {
                         emit notice(*error);
                         return;
                     }
                     // Invalidation comes before afterStored, so a chained write starts after this
                     // one has been followed up, and then invalidates again itself.
                     invalidateAssistant();
                     if (afterStored) afterStored();
                 });
}

// Posted to the worker like the other assistant calls. The captured shared_ptr keeps the services
// alive until the job has run.
void AssistantSettingsViewModel::invalidateAssistant() {
    if (const std::shared_ptr<AssistantServices> assistant = context()->assistant())
        context()->backgroundWorker().post([assistant] { assistant->invalidate(); });
}

void AssistantSettingsViewModel::runConnectionTest(LlmSettings settings, std::optional<std::string> apiKey,
                                                   QString success) {
    const std::shared_ptr<AssistantServices> assistant = context()->assistant();
    if (!assistant) return;
    // Set before posting, so a second press finds busy() true and returns in testConnection() or
    // detectOllama().
    setBusy(true);
    setStatus({});
    const QPointer<AssistantSettingsViewModel> self(this);
    context()->backgroundWorker().post([assistant, self, settings = std::move(settings), apiKey = std::move(apiKey),
                                        success = std::move(success)] {
        // Starts as the success text and is replaced if anything below throws, so one delivery
        // serves both outcomes.
        QString status = success;
        try {
            const std::unique_ptr<LlmProvider> provider = assistant->makeProvider(settings, apiKey);
            // A missing provider is turned into an exception so that it takes the same path to a
            // failure text as a failed connection.
            if (!provider) throw AiException::unknown("no provider for these settings");
            provider->testConnection();
        } catch (...) {
            status = QStringLiteral("✗ ") + assistantFailureText(std::current_exception());
        }
        deliverTo(self, [status](AssistantSettingsViewModel& vm) {
            // Runs for success and failure alike, because the catch-all above lets no exception
            // skip the delivery. Otherwise the screen would stay busy.
            vm.setBusy(false);
            vm.setStatus(status);
        });
    });
}

// Shared path for reading and saving keys: runs the job on the worker, then reports its result and
// the state of the platform store together. missedNotice is captured as a view, not a copy, so its
// text must outlive the job; the callers pass class constants.
void AssistantSettingsViewModel::withSecretStore(std::function<std::optional<std::string>()> job,
                                                 std::string_view missedNotice,
                                                 std::function<void(const std::optional<std::string>&)> onDone) {
    SessionFallbackSecretStore* store = &container().secretStoreProvider();
    const QPointer<AssistantSettingsViewModel> self(this);
    context()->backgroundWorker().post([store, self, job = std::move(job), missedNotice, onDone = std::move(onDone)] {
        std::optional<std::string> value;
        QString failure;
        try {
            value = job();
        } catch (...) {
            failure = describeCurrentException();
        }
        // Asked after the job, so the answer takes that access into account. An empty text means
        // there is nothing to warn about and clears an earlier notice.
        const QString missed = store->missedPlatformStore() ? QString::fromUtf8(missedNotice.data(), missedNotice.size())
                                                            : QString();
        deliverTo(self, [value, failure, missed, onDone](AssistantSettingsViewModel& vm) {
            // The signal is sent on a real change, so repeated accesses with the same outcome do
            // not announce it again.
            if (vm.secretStoreNotice_ != missed) {
                vm.secretStoreNotice_ = missed;
                emit vm.secretStoreNoticeChanged();
            }
            // onDone runs when the job did not fail, so a failed save cannot show the saved
            // message.
            if (!failure.isEmpty()) emit vm.notice(failure);
            else onDone(value);
        });
    });
}

}  // namespace lumarest
