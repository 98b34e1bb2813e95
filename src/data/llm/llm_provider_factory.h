#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/llm_endpoints.h"
#include "domain/ai/llm_provider.h"
#include "domain/ai/llm_settings.h"
#include "platform/http_client.h"

namespace lumarest {

// The provider the settings select, or nothing when it lacks what it needs: an
// API key for the cloud types, an Ollama URL for ollama. The one stored model
// name serves every type but Gemini.
std::unique_ptr<LlmProvider> buildLlmProvider(const LlmSettings& settings, const std::optional<std::string>& apiKey,
                                              std::shared_ptr<HttpClient> http, const LlmEndpoints& endpoints);

// Raised when buildLlmProvider yields nothing; what() is the text the chat shows.
class LlmProviderNotConfigured : public std::runtime_error {
public:
    explicit LlmProviderNotConfigured(LlmProviderType type);
};

}  // namespace lumarest
