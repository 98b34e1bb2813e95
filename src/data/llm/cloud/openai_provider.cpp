/*
 * Sends a conversation to OpenAI's chat completions endpoint and tests the connection by listing
 * models. chat() turns the messages and tools into one JSON body, then lets streamServerSentEvents
 * feed an OpenAiStreamReader made for that call. Transport errors are caught as HttpError around
 * the exchange, while a status other than 200 is handled after it by throwForStatus. The
 * provider's own fields stay unchanged, since the reader holds the progress of an answer.
 */
#include "data/llm/cloud/openai_provider.h"

#include "data/llm/cloud/openai_stream_reader.h"
#include "data/llm/provider_http.h"
#include "domain/ai/ai_exception.h"

namespace lumarest {

namespace {

using Json = nlohmann::ordered_json;

Json messageElement(const ChatMessage& message) {
    switch (message.role) {
        case ChatRole::user: return {{"role", "user"}, {"content", message.content}};
        case ChatRole::system: return {{"role", "system"}, {"content", message.content}};
        case ChatRole::tool:
            return {{"role", "tool"}, {"content", message.content}, {"tool_call_id", message.toolCallId.value_or("")}};
        // Leaves the switch because an assistant message has two forms, told apart below by
        // requestedToolCall.
        case ChatRole::assistant:
            break;
    }
    if (!message.requestedToolCall) return {{"role", "assistant"}, {"content", message.content}};
    const auto& call = *message.requestedToolCall;
    // A requested call is sent without the message content. Its arguments are encoded twice, so
    // {"q":1} travels as the string "{\"q\":1}", because the API defines `arguments` as text. The
    // id has to match the tool_call_id of the tool message that answers it.
    return {{"role", "assistant"},
            {"tool_calls", Json::array({{{"id", call.providerCallId.value_or("")},
                                         {"type", "function"},
                                         {"function", {{"name", call.toolName}, {"arguments", encodeJson(call.arguments)}}}}})}};
}

Json chatBody(const std::string& model, const std::vector<ChatMessage>& conversation,
              const std::vector<std::shared_ptr<const LlmTool>>& tools) {
    Json messages = Json::array();
    for (const auto& message : conversation) messages.push_back(messageElement(message));
    Json body = {{"model", model}, {"messages", std::move(messages)}, {"stream", true}, {"temperature", 0.3}};
    if (!tools.empty()) {
        Json definitions = Json::array();
        for (const auto& tool : tools) {
            // Strict mode accepts only schemas that require every property and forbid additional
            // ones; with it off, the tool's schema is sent as it stands.
            definitions.push_back({{"type", "function"},
                                   {"function",
                                    {{"name", tool->name()},
                                     {"description", tool->description()},
                                     {"parameters", tool->parametersSchema()},
                                     {"strict", false}}}});
        }
        body["tools"] = std::move(definitions);
    }
    return body;
}

}  // namespace

OpenAiProvider::OpenAiProvider(std::string model, std::string apiKey, std::shared_ptr<HttpClient> http,
                               std::string baseUrl, OpenAiLimits limits)
    : model_(std::move(model)),
      apiKey_(std::move(apiKey)),
      http_(std::move(http)),
      baseUrl_(std::move(baseUrl)),
      limits_(limits) {}

HttpHeaders OpenAiProvider::headers() const {
    return {{"authorization", "Bearer " + apiKey_}, {"Content-Type", "application/json"}};
}

void OpenAiProvider::throwForStatus(int status, const std::string& body) const {
    // The body is not consulted for 401 and 403. Other failures quote the service's description,
    // which may repeat the key, so the finished text goes through withoutSecret.
    if (status == 401 || status == 403) throw AiException::invalidApiKey("OpenAI");
    throw AiException::unknown(withoutSecret("OpenAI " + std::to_string(status) + ": " + errorDescriptionOf(body), apiKey_));
}

void OpenAiProvider::chat(const std::vector<ChatMessage>& conversation,
                          const std::vector<std::shared_ptr<const LlmTool>>& tools, const PieceListener& onPiece) {
    const HttpRequest request{"POST", baseUrl_ + "/chat/completions", headers(),
                              encodeJson(chatBody(model_, conversation, tools))};
    OpenAiStreamReader reader;
    StreamedStatus answer;
    try {
        answer = streamServerSentEvents(*http_, request, limits_.chat, reader, onPiece);
    } catch (const HttpError& e) {
        rethrowAsCloudFailure(e, request.url);
    }
    if (answer.status != 200) throwForStatus(answer.status, answer.errorBody);
}

void OpenAiProvider::testConnection() {
    const HttpRequest request{"GET", baseUrl_ + "/models", headers(), ""};
    HttpResponse response;
    try {
        response = fetch(*http_, request, limits_.test);
    } catch (const HttpError& e) {
        rethrowAsCloudFailure(e, request.url);
    }
    if (response.head.status != 200) throwForStatus(response.head.status, response.body);
    const auto list = decodeJsonObject(response.body, "OpenAI");
    // `list` is const, where operator[] needs the key to exist, so contains() comes first. A 200
    // answer such as {} fails the test, which catches a server that does not speak this API.
    if (!list.contains("data") || !list["data"].is_array()) throw ProviderAnswerError("OpenAI no devolvió la lista de modelos");
}

}  // namespace lumarest
