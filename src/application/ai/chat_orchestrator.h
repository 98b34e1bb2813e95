#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/ai/tool_router.h"
#include "application/ai/tools/tool_registry.h"
#include "domain/ai/llm_provider.h"

namespace lumarest {

class Clock;

// Drives one conversation with a model provider: keeps the history in memory,
// sends it with the tools, runs at most one tool per question, and streams the
// final answer. A provider without native tool calls gets no tools: the
// keyword router picks one (or the month's detail) before the model answers.
//
// Threads: sendMessage blocks on the provider and on the ledger worker; call it
// from the background worker, one question at a time.
class ChatOrchestrator {
public:
    // Receives the whole answer so far (not a fragment) after each new piece of
    // text; returning false stops listening: the provider's transfer is
    // cancelled and the history is left as it stands.
    using AnswerListener = std::function<bool(const std::string& answerSoFar)>;

    // The provider, the tools and the clock must outlive the orchestrator.
    ChatOrchestrator(std::shared_ptr<LlmProvider> provider, std::string systemPrompt, ToolRegistry tools,
                     const Clock& clock);

    // Answers one question (already trimmed by the caller). Throws AiException
    // for a provider failure (any other error from the provider becomes
    // AiException::unknown); errors of a tool run (malformed arguments,
    // database errors) pass through as they are.
    void sendMessage(const std::string& text, const AnswerListener& onAnswer);

    // Oldest first: the system prompt, then each question and what answered it.
    const std::vector<ChatMessage>& history() const { return history_; }

private:
    // How a provider request ended.
    enum class Ending { complete, toolCall, listenerStopped };

    // Sends the history with `tools`, appending text pieces to `buffer` and
    // emitting it. With `toolCall`, the first tool call is stored there and ends
    // the reading; without, tool calls are skipped. Maps provider errors to AiException.
    Ending _readAnswer(const ToolRegistry& tools, const AnswerListener& onAnswer, std::string& buffer,
                       std::optional<ToolInvocation>* toolCall);
    void _answerWithNativeTools(const AnswerListener& onAnswer);
    void _answerThroughRouter(const std::string& text, const AnswerListener& onAnswer);
    void _streamFinalResponse(const AnswerListener& onAnswer);
    void _ensureSystemPrompt();
    void _addAssistantMessage(const std::string& text);
    void _addToolResultMessage(const ToolResult& result, const std::string& toolName,
                               const std::optional<std::string>& toolCallId);
    void _append(ChatMessage message);

    // Constant after construction.
    std::shared_ptr<LlmProvider> provider_;
    std::string systemPrompt_;
    ToolRegistry tools_;
    std::optional<ToolRouter> router_;  // only for providers without functionCalling
    const Clock& clock_;

    std::vector<ChatMessage> history_;
};

// The text the chat shows for an error that ended a question: an AiException's
// own message, otherwise "Ocurrió un error inesperado. Intenta de nuevo.".
std::string chatErrorMessage(std::exception_ptr error);

}  // namespace lumarest
