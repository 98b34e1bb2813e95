/*
 * Talks to Anthropic's Messages API. chat turns the conversation and tools into a JSON body, sends
 * it through post and passes the parsed answer on; testConnection sends a tiny request down the
 * same path. post is the one place where transport failures and HTTP statuses become exceptions,
 * so its callers handle only a body that came with status 200.
 */
#include "data/llm/cloud/anthropic_provider.h"

#include "data/llm/cloud/anthropic_answer.h"
#include "data/llm/provider_http.h"
#include "domain/ai/ai_exception.h"

namespace lumarest {

namespace {

using Json = nlohmann::ordered_json;

Json messageElement(const ChatMessage& message) {
    if (message.role == ChatRole::assistant && message.requestedToolCall) {
        // The id sent here has to match the tool_use_id of the result that follows, since the API
        // pairs the two by it. Any text in the message's content is not sent along with the call.
        // Json::array keeps the single block a list.
        const auto& call = *message.requestedToolCall;
        return {{"role", "assistant"},
                {"content", Json::array({{{"type", "tool_use"},
                                          {"id", call.providerCallId.value_or("")},
                                          {"name", call.toolName},
                                          {"input", call.arguments}}})}};
    }
    if (message.role == ChatRole::tool) {
        // The API has no tool role: results go back as a user message.
        return {{"role", "user"},
                {"content", Json::array({{{"type", "tool_result"},
                                          {"tool_use_id", message.toolCallId.value_or("")},
                                          {"content", message.content}}})}};
    }
    return {{"role", message.role == ChatRole::assistant ? "assistant" : "user"}, {"content", message.content}};
}

Json chatBody(const std::string& model, const std::vector<ChatMessage>& conversation,
              const std::vector<std::shared_ptr<const LlmTool>>& tools) {
    // The API takes the system prompt as a field of the body, not as a message, which is why the
    // loop further down skips that role. "system" and "tools" are left out entirely when there is
    // nothing to put in them.
    Json body = {{"model", model}, {"max_tokens", 1024}, {"temperature", 0.3}};
    // Only the first system message is sent; later ones are dropped.
    for (const auto& message : conversation) {
        if (message.role == ChatRole::system) {
            body["system"] = message.content;
            break;
        }
    }
    Json messages = Json::array();
    for (const auto& message : conversation) {
        if (message.role != ChatRole::system) messages.push_back(messageElement(message));
    }
    body["messages"] = std::move(messages);
    if (!tools.empty()) {
        Json definitions = Json::array();
        for (const auto& tool : tools) {
            definitions.push_back(
                {{"name", tool->name()}, {"description", tool->description()}, {"input_schema", tool->parametersSchema()}});
        }
        body["tools"] = std::move(definitions);
    }
    return body;
}

}  // namespace

// baseUrl must come without a trailing slash, since post appends "/v1/messages" to it.
AnthropicProvider::AnthropicProvider(std::string apiKey, std::string model, std::shared_ptr<HttpClient> http,
                                     std::string baseUrl, AnthropicLimits limits)
    : apiKey_(std::move(apiKey)),
      model_(std::move(model)),
      http_(std::move(http)),
      baseUrl_(std::move(baseUrl)),
      limits_(limits) {}

void AnthropicProvider::chat(const std::vector<ChatMessage>& conversation,
                             const std::vector<std::shared_ptr<const LlmTool>>& tools, const PieceListener& onPiece) {
    // The listener is called once, with the complete answer. A failure in post or in the parsing
    // throws before that, so it never gets part of an answer.
    onPiece(readAnthropicAnswer(post(chatBody(model_, conversation, tools), limits_.chat)));
}

void AnthropicProvider::testConnection() {
    // Success means only that post did not throw: the answer itself is dropped, and 8 tokens keep
    // it short.
    post({{"model", model_}, {"max_tokens", 8}, {"messages", Json::array({{{"role", "user"}, {"content", "ping"}}})}},
         limits_.test);
}

std::string AnthropicProvider::post(const nlohmann::ordered_json& body, const HttpLimits& limits) {
    HttpRequest request{"POST",
                        baseUrl_ + "/v1/messages",
                        {{"x-api-key", apiKey_}, {"anthropic-version", "2023-06-01"}, {"Content-Type", "application/json"}},
                        encodeJson(body)};
    HttpResponse response;
    try {
        response = fetch(*http_, request, limits);
    } catch (const HttpError& e) {
        rethrowAsCloudFailure(e, request.url);
    }
    const int status = response.head.status;
    if (status == 401 || status == 403) throw AiException::invalidApiKey("Anthropic");
    if (status != 200) {
        // The server's own text goes into the message, so it passes through withoutSecret with the
        // key first.
        throw AiException::unknown(withoutSecret("Anthropic " + std::to_string(status) + ": " + response.body, apiKey_));
    }
    // A member of a local variable is not moved on return by itself; without std::move the body
    // would be copied.
    return std::move(response.body);
}

}  // namespace lumarest
