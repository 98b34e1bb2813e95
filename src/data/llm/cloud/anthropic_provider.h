#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "data/llm/provider_http.h"
#include "domain/ai/llm_provider.h"
#include "platform/http_client.h"

namespace lumarest {

struct AnthropicLimits {
    HttpLimits chat = exchangeWithin(std::chrono::seconds(30));
    HttpLimits test = exchangeWithin(std::chrono::seconds(10));
};

// The Anthropic Messages API, one non-streamed request per chat: the answer
// arrives as exactly one piece, the whole text or one tool call.
class AnthropicProvider final : public LlmProvider {
public:
    // `baseUrl` without a trailing "/", e.g. "https://api.anthropic.com".
    AnthropicProvider(std::string apiKey, std::string model, std::shared_ptr<HttpClient> http, std::string baseUrl,
                      AnthropicLimits limits = {});

    void chat(const std::vector<ChatMessage>& conversation, const std::vector<std::shared_ptr<const LlmTool>>& tools,
              const PieceListener& onPiece) override;
    void testConnection() override;
    std::set<LlmCapability> capabilities() const override {
        return {LlmCapability::chat, LlmCapability::functionCalling};
    }

private:
    // POSTs `body` to /v1/messages; the body of a 200 answer, or the mapped failure.
    std::string post(const nlohmann::ordered_json& body, const HttpLimits& limits);

    std::string apiKey_;
    std::string model_;
    std::shared_ptr<HttpClient> http_;
    std::string baseUrl_;
    AnthropicLimits limits_;
};

}  // namespace lumarest
