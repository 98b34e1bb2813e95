#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "domain/ai/chat_message.h"
#include "domain/ai/llm_response.h"
#include "domain/ai/llm_settings.h"
#include "domain/ai/llm_tool.h"

namespace lumarest {

// The contract of a model provider (Anthropic, OpenAI, Gemini, Ollama).
//
// Threads: every call blocks on the network, so callers run them on the
// background worker, never on the UI thread. One call at a time per provider
// object; a provider keeps no conversation state between calls.
//
// Errors: a failure the provider can classify is thrown as AiException; anything
// else that escapes (a std::exception of any kind) is turned into
// AiException::unknown by the orchestrator.
class LlmProvider {
public:
    // Receives each piece of the answer, in order. Returning false means the
    // listener has stopped (it got a tool call, or the user left): the provider
    // must abort its transfer and return from chat() without calling it again.
    using PieceListener = std::function<bool(const LlmResponse&)>;

    virtual ~LlmProvider() = default;

    // Sends the conversation (oldest first, system messages included) with the
    // tools to offer (may be empty: then no tool definitions are sent) and hands
    // each piece of the answer to onPiece. Text pieces arrive in order and the
    // caller concatenates them; a tool call arrives as a piece with
    // toolInvocation. Returns when the answer is complete or the listener
    // stopped; throws AiException on failure.
    virtual void chat(const std::vector<ChatMessage>& conversation,
                      const std::vector<std::shared_ptr<const LlmTool>>& tools, const PieceListener& onPiece) = 0;

    // Returns when the service answers and, where there are credentials, accepts
    // them; otherwise throws AiException (each provider has its own time limit).
    virtual void testConnection() = 0;

    virtual std::set<LlmCapability> capabilities() const = 0;
};

}  // namespace lumarest
