/*
 * Builds the provider that the settings ask for, or returns nullptr when its URL or key is
 * missing. Ollama needs a URL and is handled first; the cloud providers share one key check before
 * the switch. LlmProviderNotConfigured supplies the user message that matches a provider type.
 */
#include "data/llm/llm_provider_factory.h"

#include "data/llm/cloud/anthropic_provider.h"
#include "data/llm/cloud/gemini_provider.h"
#include "data/llm/cloud/openai_provider.h"
#include "data/llm/local/ollama_provider.h"

namespace lumarest {

namespace {

std::string messageFor(LlmProviderType type) {
    return type == LlmProviderType::ollama ? "No se configuró la URL de Ollama. Ve a Configuración."
                                           : "No hay una API key configurada. Ve a Configuración para agregar una.";
}

}  // namespace

std::unique_ptr<LlmProvider> buildLlmProvider(const LlmSettings& settings, const std::optional<std::string>& apiKey,
                                              std::shared_ptr<HttpClient> http, const LlmEndpoints& endpoints) {
    // An empty model name counts as unset and gives the fallback, while "x" gives "x".
    auto modelOr = [&](const char* fallback) {
        return settings.modelName && !settings.modelName->empty() ? *settings.modelName : std::string(fallback);
    };
    // Must precede the key check, or Ollama without a key would be refused.
    if (settings.providerType == LlmProviderType::ollama) {
        if (!settings.ollamaUrl || settings.ollamaUrl->empty()) return nullptr;
        return std::make_unique<OllamaProvider>(*settings.ollamaUrl, modelOr(kDefaultOllamaModel), std::move(http));
    }
    if (!apiKey || apiKey->empty()) return nullptr;
    switch (settings.providerType) {
        // settings.modelName is not used here because GeminiModel fixes the model.
        case LlmProviderType::gemini: return std::make_unique<GeminiProvider>(*apiKey, std::move(http), endpoints.gemini);
        case LlmProviderType::anthropic:
            return std::make_unique<AnthropicProvider>(*apiKey, modelOr(kDefaultAnthropicModel), std::move(http),
                                                       endpoints.anthropic);
        case LlmProviderType::openai:
            return std::make_unique<OpenAiProvider>(modelOr(kDefaultOpenAiModel), *apiKey, std::move(http),
                                                    endpoints.openai);
        // Already handled above; listed so that, with no default label, a compiler can warn about
        // a type without a case.
        case LlmProviderType::ollama: break;
    }
    return nullptr;
}

LlmProviderNotConfigured::LlmProviderNotConfigured(LlmProviderType type) : std::runtime_error(messageFor(type)) {}

}  // namespace lumarest
