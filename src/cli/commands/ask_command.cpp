#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>

#include "application/ai/container_assistant.h"
#include "cli/commands/commands.h"
#include "platform/llm_endpoints.h"
#include "domain/ai/ai_exception.h"
#include "domain/usecases/common/text.h"
#include "platform/curl_http_client.h"

namespace lumarest {

namespace {

// The key in the provider's conventional environment variable, when set and not blank.
std::optional<std::string> apiKeyFromEnvironment(LlmProviderType type) {
    const char* name = type == LlmProviderType::anthropic ? "ANTHROPIC_API_KEY"
                       : type == LlmProviderType::openai  ? "OPENAI_API_KEY"
                       : type == LlmProviderType::gemini  ? "GEMINI_API_KEY"
                                                          : nullptr;
    const char* value = name ? std::getenv(name) : nullptr;
    if (!value || isBlank(value)) return std::nullopt;
    return std::string(value);
}

}  // namespace

// lumarest-cli ask 'QUESTION': one question through the configured provider,
// as the chat asks it; the answer is written as it streams. A provider failure
// prints its Spanish message on standard error, exit status 1.
int askCommand(CliContext& context) {
    if (context.args.size() != 1) throw UsageError(kAskUsage);
    const std::string question(trimmedText(context.args[0]));
    if (question.empty()) throw UsageError(kAskUsage);

    ContainerAssistant assistant(
        context.container, providersThrough(std::make_shared<CurlHttpClient>(), llmEndpointsFromEnvironment()),
        apiKeyFromEnvironment);
    std::shared_ptr<ChatConversation> conversation;
    try {
        conversation = assistant.conversation();
    } catch (const ChatUnavailable& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::string shown;
    try {
        conversation->ask(question, [&](const std::string& answerSoFar) {
            // Each text is the whole answer so far. The answer that follows a tool
            // call replaces what came before it, so it starts on a line of its own.
            if (answerSoFar.starts_with(shown)) {
                context.out << answerSoFar.substr(shown.size());
            } else {
                context.out << "\n" << answerSoFar;
            }
            context.out.flush();
            shown = answerSoFar;
            return true;
        });
    } catch (const AiException& e) {
        if (!shown.empty()) context.out << "\n";
        std::cerr << e.message() << "\n";
        return 1;
    }
    context.out << "\n";
    return 0;
}

}  // namespace lumarest
