#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "domain/ai/llm_provider.h"
#include "domain/ai/llm_settings.h"

namespace lumarest {

// One conversation with the configured model, as the chat screen drives it.
class ChatConversation {
public:
    // Receives the whole answer so far; returning false stops the answer.
    using AnswerListener = std::function<bool(const std::string& answerSoFar)>;

    virtual ~ChatConversation() = default;
    // Answers one trimmed question, blocking until the answer is complete or
    // the listener stopped it. Throws AiException for a provider failure; other
    // errors (a tool's) pass through.
    virtual void ask(const std::string& question, const AnswerListener& onAnswer) = 0;
    // True when the provider lacks native tool calls and tools are picked by keywords.
    virtual bool usesKeywordRouter() const = 0;
};

// Why no conversation can be had; what() is the text the chat shows instead
// of the chat ("No hay una API key configurada. …", "No se configuró la URL de Ollama. …").
class ChatUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the chat and settings screens need from the assistant. Every call may
// block on the ledger worker, the secure store or the network: call them on
// the BackgroundWorker, never on the UI thread.
class AssistantServices {
public:
    virtual ~AssistantServices() = default;
    // The stored assistant settings, with their defaults.
    virtual LlmSettings loadSettings() = 0;
    // The conversation of the current settings and key, kept until invalidate();
    // throws ChatUnavailable when the selected provider lacks its key or URL.
    virtual std::shared_ptr<ChatConversation> conversation() = 0;
    // A provider for `settings` and `apiKey` (not the stored ones), or nothing
    // when they lack the key or URL: the settings screen's connection tests.
    virtual std::unique_ptr<LlmProvider> makeProvider(const LlmSettings& settings,
                                                      const std::optional<std::string>& apiKey) = 0;
    // The settings, the key or the language changed: the next conversation() starts afresh.
    virtual void invalidate() = 0;
};

}  // namespace lumarest
