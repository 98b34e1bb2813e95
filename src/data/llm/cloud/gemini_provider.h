#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "data/llm/cloud/gemini_model.h"
#include "data/llm/provider_http.h"
#include "domain/ai/llm_provider.h"
#include "platform/http_client.h"

namespace lumarest {

struct GeminiLimits {
    HttpLimits chat = streamedChatLimits();
    HttpLimits test = exchangeWithin(std::chrono::seconds(10));
};

// The Google Gemini API (v1beta, model gemini-2.5-flash) with the answer streamed.
class GeminiProvider final : public LlmProvider {
public:
    // `baseUrl` without a trailing "/", e.g. "https://generativelanguage.googleapis.com".
    GeminiProvider(std::string apiKey, std::shared_ptr<HttpClient> http, std::string baseUrl,
                   GeminiLimits limits = {});

    void chat(const std::vector<ChatMessage>& conversation, const std::vector<std::shared_ptr<const LlmTool>>& tools,
              const PieceListener& onPiece) override;
    void testConnection() override;
    std::set<LlmCapability> capabilities() const override {
        return {LlmCapability::chat, LlmCapability::functionCalling, LlmCapability::streaming};
    }

private:
    // The kept handle when it was made for `instruction`, else a new one that replaces it.
    const GeminiModel& modelFor(const std::optional<std::string>& instruction);
    // Runs `exchange`, turning every failure into the AiException the user sees.
    template <class F>
    void mappingFailures(F exchange);

    std::string apiKey_;
    std::shared_ptr<HttpClient> http_;
    std::string baseUrl_;
    GeminiLimits limits_;
    std::optional<GeminiModel> model_;
};

}  // namespace lumarest
