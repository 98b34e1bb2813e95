#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "data/llm/provider_http.h"
#include "domain/ai/llm_provider.h"
#include "platform/http_client.h"

namespace lumarest {

struct OpenAiLimits {
    HttpLimits chat = streamedChatLimits();
    HttpLimits test = exchangeWithin(std::chrono::seconds(10));
};

// The OpenAI Chat Completions API with the answer streamed as server-sent events.
class OpenAiProvider final : public LlmProvider {
public:
    // `baseUrl` is the API base path without a trailing "/", e.g. "https://api.openai.com/v1".
    OpenAiProvider(std::string model, std::string apiKey, std::shared_ptr<HttpClient> http, std::string baseUrl,
                   OpenAiLimits limits = {});

    void chat(const std::vector<ChatMessage>& conversation, const std::vector<std::shared_ptr<const LlmTool>>& tools,
              const PieceListener& onPiece) override;
    // Lists the models.
    void testConnection() override;
    std::set<LlmCapability> capabilities() const override {
        return {LlmCapability::chat, LlmCapability::functionCalling, LlmCapability::streaming};
    }

private:
    HttpHeaders headers() const;
    [[noreturn]] void throwForStatus(int status, const std::string& body) const;

    std::string model_;
    std::string apiKey_;
    std::shared_ptr<HttpClient> http_;
    std::string baseUrl_;
    OpenAiLimits limits_;
};

}  // namespace lumarest
