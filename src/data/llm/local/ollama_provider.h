#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "data/llm/provider_http.h"
#include "domain/ai/ai_exception.h"
#include "domain/ai/llm_provider.h"
#include "platform/http_client.h"

namespace lumarest {

// A chat must begin (status and headers) within 60 s, then each line follow
// the previous one (or the headers) within 30 s.
HttpLimits ollamaChatLimits();

struct OllamaLimits {
    HttpLimits chat = ollamaChatLimits();
    HttpLimits test = exchangeWithin(std::chrono::seconds(3));
};

// An Ollama server on this machine or the local network, /api/chat streamed as
// newline-delimited JSON. Tools are never sent: the orchestrator picks them by keywords.
class OllamaProvider final : public LlmProvider {
public:
    // Paths are appended to `baseUrl` as text: a trailing "/" gives a double slash.
    OllamaProvider(std::string baseUrl, std::string model, std::shared_ptr<HttpClient> http,
                   OllamaLimits limits = {});

    void chat(const std::vector<ChatMessage>& conversation, const std::vector<std::shared_ptr<const LlmTool>>& tools,
              const PieceListener& onPiece) override;
    // GET /api/tags; any failure, a non-200 status or a passed limit included,
    // is ollamaNotDetected or lanUnreachable.
    void testConnection() override;
    std::set<LlmCapability> capabilities() const override { return {LlmCapability::chat, LlmCapability::streaming}; }

private:
    // A server that cannot be reached: "not detected" on this machine, "not reachable" on the network.
    AiException connectionFailure() const;

    std::string baseUrl_;
    std::string model_;
    std::shared_ptr<HttpClient> http_;
    OllamaLimits limits_;
};

}  // namespace lumarest
