#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

#include "domain/ai/llm_settings.h"
#include "presentation/features/settings/settings_section_view_model.h"

namespace lumarest {

class AssistantServices;

// The settings screen's "Asistente IA" and "Idioma" sections: the provider,
// its API key (kept in the secure store only), the Ollama server, the answer
// language, and the connection tests. Settings are written on the ledger
// worker; keys and connection tests run on the background worker. Each change
// invalidates the assistant, so the chat opened next uses it.
class AssistantSettingsViewModel : public lumarest::SettingsSectionViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The drop-down's entries: "Google Gemini", "Anthropic Claude", "OpenAI GPT", "Ollama (local)".
    Q_PROPERTY(QStringList providerChoices READ providerChoices CONSTANT)
    // 0 gemini, 1 anthropic, 2 openai, 3 ollama: the index in providerChoices.
    Q_PROPERTY(int providerIndex READ providerIndex NOTIFY providerIndexChanged)
    Q_PROPERTY(bool usesApiKey READ usesApiKey NOTIFY providerIndexChanged)
    // "API key de Gemini", …
    Q_PROPERTY(QString apiKeyLabel READ apiKeyLabel NOTIFY providerIndexChanged)
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY languageCodeChanged)
    // The secure store's notice when it could not be reached (keys then last this session only).
    Q_PROPERTY(QString secretStoreNotice READ secretStoreNotice NOTIFY secretStoreNoticeChanged)

public:
    explicit AssistantSettingsViewModel(QObject* parent = nullptr) : SettingsSectionViewModel(parent) {}

    int providerIndex() const { return static_cast<int>(provider_); }
    bool usesApiKey() const { return provider_ != LlmProviderType::ollama; }
    QString apiKeyLabel() const;
    QString languageCode() const { return languageCode_; }
    QString secretStoreNotice() const { return secretStoreNotice_; }

    static QStringList providerChoices();

    // Stores the provider and fills the key field with its stored key (apiKeyLoaded).
    Q_INVOKABLE void chooseProvider(int index);
    // Stores the trimmed key of the chosen provider ("API key guardada"); a blank one too.
    Q_INVOKABLE void saveApiKey(const QString& typed);
    // Tests the typed key (not the stored one) with the provider's fixed test model.
    Q_INVOKABLE void testConnection(const QString& typed);
    // Stores the trimmed Ollama URL and model name.
    Q_INVOKABLE void saveOllama(const QString& url, const QString& model);
    // Tests the server at the typed URL; stores nothing.
    Q_INVOKABLE void detectOllama(const QString& url, const QString& model);
    // "es" or "en".
    Q_INVOKABLE void chooseLanguage(const QString& code);

signals:
    void providerIndexChanged();
    void languageCodeChanged();
    void secretStoreNoticeChanged();
    // The key field's text: the stored key of the chosen provider, empty when none.
    void apiKeyLoaded(const QString& key);
    // The Ollama fields' texts, once per opening.
    void ollamaFieldsLoaded(const QString& url, const QString& model);

protected:
    void start() override;

private:
    // Writes `value` under `key` on the ledger worker, then invalidates the assistant.
    void storeSetting(const char* key, const std::string& value, std::function<void()> afterStored = {});
    void invalidateAssistant();
    void loadApiKey();
    // Tests a provider made from `settings` and `apiKey` on the background worker
    // with the busy flag set; the status becomes `success` or "✗ " and the failure.
    void runConnectionTest(LlmSettings settings, std::optional<std::string> apiKey, QString success);
    // Runs `job` with the secure store on the background worker, then `onDone` on
    // the UI thread; shows `missedNotice` when the platform's store was out of reach.
    void withSecretStore(std::function<std::optional<std::string>()> job, std::string_view missedNotice,
                         std::function<void(const std::optional<std::string>&)> onDone);

    LlmProviderType provider_ = LlmProviderType::gemini;
    QString languageCode_ = QStringLiteral("es");
    QString secretStoreNotice_;
};

// The fixed model a cloud provider's key is tested with.
std::string connectionTestModel(LlmProviderType type);

}  // namespace lumarest
