/*
 * Answers a question by growing one message history and sending all of it to the provider. The
 * system prompt goes in first, then the question, then one of two paths: the model may request a
 * tool itself, or the keyword router picks one before the model is asked. Both paths store the
 * tool result as a message and end in a second stage that streams the answer with no tools on
 * offer. Provider replies pass through _readAnswer and new messages through _append, so error
 * mapping and timestamps each have one place.
 */
#include "application/ai/chat_orchestrator.h"

#include "application/ai/system_prompt.h"
#include "application/ai/tools/tool_result_text.h"
#include "domain/ai/ai_exception.h"
#include "domain/time/clock.h"

namespace lumarest {

namespace {

constexpr const char* kNoAnswer = "No pude generar una respuesta.";
constexpr const char* kUnexpectedError = "Ocurrió un error inesperado. Intenta de nuevo.";
constexpr const char* kFallbackToolName = "get_transactions_detail";

}  // namespace

// The router is built from tools_, not from the parameter, which has already been moved from by
// the time the body runs.
ChatOrchestrator::ChatOrchestrator(std::shared_ptr<LlmProvider> provider, std::string systemPrompt, ToolRegistry tools,
                                   const Clock& clock)
    : provider_(std::move(provider)), systemPrompt_(std::move(systemPrompt)), tools_(std::move(tools)), clock_(clock) {
    if (!provider_->capabilities().count(LlmCapability::functionCalling)) router_.emplace(tools_);
}

void ChatOrchestrator::sendMessage(const std::string& text, const AnswerListener& onAnswer) {
    _ensureSystemPrompt();
    _append({.role = ChatRole::user, .content = text});
    if (router_) _answerThroughRouter(text, onAnswer);
    else _answerWithNativeTools(onAnswer);
}

void ChatOrchestrator::_answerWithNativeTools(const AnswerListener& onAnswer) {
    std::string buffer;
    std::optional<ToolInvocation> call;
    const Ending ending = _readAnswer(tools_, onAnswer, buffer, &call);
    // The question stays in the history without an answer, so the next request sends it again
    // along with the new question.
    if (ending == Ending::listenerStopped) return;
    if (ending == Ending::complete) return _addAssistantMessage(buffer);

    // Text emitted before the call is dropped; the final answer replaces it on screen.
    _append({.role = ChatRole::assistant,
             .requestedToolCall = ToolInvocationData{call->name, call->arguments, call->id}});
    const auto tool = findTool(tools_, call->name);
    // An unknown tool or refused arguments become an error result instead of an exception, so the
    // requested call still gets a reply under its id and the model can explain the problem.
    const ToolResult result = !tool                   ? ToolResult::error("Herramienta desconocida: " + call->name)
                              : call->argumentsRefusal ? ToolResult::error(*call->argumentsRefusal)
                                                       : tool->execute(call->arguments);
    _addToolResultMessage(result, call->name, call->id);
    _streamFinalResponse(onAnswer);
}

void ChatOrchestrator::_answerThroughRouter(const std::string& text, const AnswerListener& onAnswer) {
    const auto chosen = router_->classify(text);
    const auto tool = chosen ? chosen : findTool(tools_, kFallbackToolName);
    // No model supplied arguments here, so the tool runs on an empty object, and its result
    // carries no call id.
    const ToolResult result = tool->execute(nlohmann::ordered_json::object());
    _addToolResultMessage(result, tool->name(), std::nullopt);
    if (!chosen) _append({.role = ChatRole::system, .content = std::string(kRouterFallbackInstruction)});
    _streamFinalResponse(onAnswer);
}

void ChatOrchestrator::_streamFinalResponse(const AnswerListener& onAnswer) {
    std::string buffer;
    // The empty registry and the null toolCall keep this to one tool per question: a piece holding
    // only a tool call is skipped and reading goes on.
    if (_readAnswer({}, onAnswer, buffer, nullptr) == Ending::listenerStopped) return;
    _addAssistantMessage(buffer);
}

ChatOrchestrator::Ending ChatOrchestrator::_readAnswer(const ToolRegistry& tools, const AnswerListener& onAnswer,
                                                       std::string& buffer, std::optional<ToolInvocation>* toolCall) {
    Ending ending = Ending::complete;
    const auto onPiece = [&](const LlmResponse& piece) {
        // A provider that keeps calling after being told to stop is ignored.
        if (ending != Ending::complete) return false;
        if (piece.toolInvocation && toolCall) {
            *toolCall = *piece.toolInvocation;
            ending = Ending::toolCall;
            return false;
        }
        if (!piece.content) return true;
        // The listener gets the accumulated text: pieces "Ho" and "la" arrive as "Ho", then
        // "Hola".
        buffer += *piece.content;
        if (!onAnswer(buffer)) {
            ending = Ending::listenerStopped;
            return false;
        }
        return true;
    };
    try {
        provider_->chat(history_, tools, onPiece);
    } catch (const AiException&) {
        // Caught ahead of the general handlers so that a provider's own AiException keeps its
        // message instead of being wrapped as unknown.
        throw;
    } catch (const std::exception& e) {
        throw AiException::unknown(e.what());
    } catch (...) {
        throw AiException::unknown("error no estándar del proveedor");
    }
    return ending;
}

void ChatOrchestrator::_ensureSystemPrompt() {
    if (history_.empty()) _append({.role = ChatRole::system, .content = systemPrompt_});
}

void ChatOrchestrator::_addAssistantMessage(const std::string& text) {
    // The substitute for an empty answer goes into the history only; the listener is not called
    // with it.
    _append({.role = ChatRole::assistant, .content = text.empty() ? kNoAnswer : text});
}

void ChatOrchestrator::_addToolResultMessage(const ToolResult& result, const std::string& toolName,
                                             const std::optional<std::string>& toolCallId) {
    _append({.role = ChatRole::tool, .content = toolResultText(result), .toolName = toolName, .toolCallId = toolCallId});
}

void ChatOrchestrator::_append(ChatMessage message) {
    message.timestamp = clock_.now();
    history_.push_back(std::move(message));
}

std::string chatErrorMessage(std::exception_ptr error) {
    try {
        // Rethrowing lets the handlers pick by type. The pointer must hold an exception, as
        // rethrowing a null one is undefined.
        std::rethrow_exception(error);
    } catch (const AiException& e) {
        return e.message();
    } catch (...) {
        return kUnexpectedError;
    }
}

}  // namespace lumarest
