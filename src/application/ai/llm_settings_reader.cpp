/*
 * Turns stored configuration texts into the assistant's LlmSettings, treating a blank model name
 * or URL as missing. The reading itself runs on the calling thread; loadLlmSettings wraps it in a
 * ledger worker job and waits for the result.
 */
#include "application/ai/llm_settings_reader.h"

#include "application/ledger/ledger_worker.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/common/text.h"

namespace lumarest {

namespace {

std::optional<std::string> nonBlank(std::optional<std::string> stored) {
    // A stored "   " becomes nothing, and " abc " becomes "abc".
    if (!stored || isBlank(*stored)) return std::nullopt;
    return std::string(trimmedText(*stored));
}

}  // namespace

LlmSettings readLlmSettings(ConfigRepository& config) {
    const auto providerName = config.get(std::string(kLlmProviderTypeKey));
    const auto languageCode = config.get(std::string(kLanguageCodeKey));
    const auto modelName = config.get(std::string(kLlmModelNameKey));
    const auto ollamaUrl = config.get(std::string(kOllamaUrlKey));

    LlmSettings settings;
    // An unrecognised name falls back to gemini here, while an absent one leaves the default that
    // LlmSettings starts with.
    if (providerName) settings.providerType = enumFromName<LlmProviderType>(*providerName).value_or(LlmProviderType::gemini);
    if (languageCode) settings.languageCode = *languageCode;
    settings.modelName = nonBlank(modelName);
    settings.ollamaUrl = nonBlank(ollamaUrl);
    return settings;
}

LlmSettings loadLlmSettings(LedgerWorker& worker, ConfigRepository& config) {
    // Capturing `config` by reference holds because get() does not return before the job has
    // finished with it.
    return worker.submitRead([&config] { return readLlmSettings(config); }).get();
}

}  // namespace lumarest
