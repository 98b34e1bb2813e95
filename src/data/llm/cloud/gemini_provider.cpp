/*
 * Translates a conversation and its tools into Gemini's JSON, runs the exchange and reports its
 * failures as AiException. System messages leave the turn list and become the instruction that
 * selects a model handle; the other messages keep their order as contents. A chat builds its
 * request first, then streams the answer through a new GeminiStreamReader inside mappingFailures.
 * The kept handle is the state that chats share, and it is replaced when the instruction differs.
 */
#include "data/llm/cloud/gemini_provider.h"

#include "data/llm/cloud/gemini_errors.h"
#include "data/llm/cloud/gemini_stream_reader.h"
#include "data/llm/provider_http.h"
#include "domain/ai/ai_exception.h"

namespace lumarest {

namespace {

using Json = nlohmann::ordered_json;

// Json::array makes "parts" a list even for a single part, as in
// {"role":"user","parts":[{"text":"ping"}]}.
Json element(const char* role, Json part) { return {{"role", role}, {"parts", Json::array({std::move(part)})}}; }

Json contentsOf(const std::vector<ChatMessage>& conversation) {
    Json contents = Json::array();
    for (const auto& message : conversation) {
        switch (message.role) {
            case ChatRole::system: break;  // part of the system instruction
            case ChatRole::user: contents.push_back(element("user", {{"text", message.content}})); break;
            case ChatRole::assistant:
                if (message.requestedToolCall) {
                    const auto& call = *message.requestedToolCall;
                    contents.push_back(
                        element("model", {{"functionCall", {{"name", call.toolName}, {"args", call.arguments}}}}));
                } else {
                    contents.push_back(element("model", {{"text", message.content}}));
                }
                break;
            case ChatRole::tool:
                // The name ties the result to its call, as no call identifier is sent. The text is
                // wrapped in {"result": ...} because Gemini expects `response` to be an object.
                contents.push_back(element("function", {{"functionResponse",
                                                         {{"name", message.toolName.value_or("unknown_tool")},
                                                          {"response", {{"result", message.content}}}}}}));
                break;
        }
    }
    return contents;
}

// Every system message, joined by line breaks; none when that is empty.
std::optional<std::string> systemInstructionOf(const std::vector<ChatMessage>& conversation) {
    std::string instruction;
    bool first = true;
    for (const auto& message : conversation) {
        if (message.role != ChatRole::system) continue;
        // The flag, not an empty `instruction`, decides on the break: "A" and "B" give "A\nB", and
        // an empty message followed by "B" still gives "\nB".
        if (!first) instruction += "\n";
        instruction += message.content;
        first = false;
    }
    if (instruction.empty()) return std::nullopt;
    return instruction;
}

// Gemini's schema dialect: an object of plain NUMBER, BOOLEAN or STRING
// properties; patterns, enumerations and "required" are not carried over.
Json geminiSchemaOf(const Json& parametersSchema) {
    Json properties = Json::object();
    if (const auto it = parametersSchema.find("properties"); it != parametersSchema.end() && it->is_object()) {
        for (const auto& [name, property] : it->items()) {
            // A property that is not an object, or has no type, yields null here and is declared
            // as STRING.
            const Json type = property.is_object() ? property.value("type", Json()) : Json();
            properties[name] = {{"type", type == "number" ? "NUMBER" : type == "boolean" ? "BOOLEAN" : "STRING"}};
        }
    }
    return {{"type", "OBJECT"}, {"properties", std::move(properties)}};
}

Json declarationsOf(const std::vector<std::shared_ptr<const LlmTool>>& tools) {
    Json declarations = Json::array();
    for (const auto& tool : tools) {
        declarations.push_back({{"name", tool->name()},
                                {"description", tool->description()},
                                {"parameters", geminiSchemaOf(tool->parametersSchema())}});
    }
    return declarations;
}

}  // namespace

GeminiProvider::GeminiProvider(std::string apiKey, std::shared_ptr<HttpClient> http, std::string baseUrl,
                               GeminiLimits limits)
    : apiKey_(std::move(apiKey)), http_(std::move(http)), baseUrl_(std::move(baseUrl)), limits_(limits) {}

const GeminiModel& GeminiProvider::modelFor(const std::optional<std::string>& instruction) {
    // Two absent instructions compare equal, so chats without system messages also reuse their
    // handle. emplace destroys the old handle, which ends the life of references returned earlier.
    if (!model_ || model_->systemInstruction() != instruction) model_.emplace(baseUrl_, apiKey_, instruction);
    return *model_;
}

template <class F>
void GeminiProvider::mappingFailures(F exchange) {
    try {
        exchange();
    } catch (const AiException& e) {
        // An Unknown failure is rebuilt with its text passed through withoutSecret; the other
        // kinds, such as a rejected key, are rethrown unchanged.
        if (!std::holds_alternative<ai_failure::Unknown>(e.value())) throw;
        throw AiException::unknown(withoutSecret(e.raw(), apiKey_));
    } catch (const HttpError& e) {
        throw cloudFailureOf(e, baseUrl_).value_or(AiException::unknown(e.what()));
    } catch (const std::exception& e) {
        throw AiException::unknown(withoutSecret(e.what(), apiKey_));
    }
}

void GeminiProvider::chat(const std::vector<ChatMessage>& conversation,
                          const std::vector<std::shared_ptr<const LlmTool>>& tools, const PieceListener& onPiece) {
    const HttpRequest request =
        modelFor(systemInstructionOf(conversation)).streamRequest(contentsOf(conversation), declarationsOf(tools));
    mappingFailures([&] {
        GeminiStreamReader reader;
        const auto answer = streamServerSentEvents(*http_, request, limits_.chat, reader, onPiece);
        // Thrown inside the exchange, so that an Unknown failure quoting the error body still goes
        // through withoutSecret in mappingFailures.
        if (answer.status != 200) throw geminiFailure(answer.status, answer.errorBody);
    });
}

void GeminiProvider::testConnection() {
    const Json ping = Json::array({element("user", {{"text", "ping"}})});
    // A temporary model leaves the kept handle, and the instruction it was made for, untouched by
    // the test.
    const HttpRequest request = GeminiModel(baseUrl_, apiKey_, std::nullopt).generateRequest(ping);
    mappingFailures([&] {
        const HttpResponse response = fetch(*http_, request, limits_.test);
        if (response.head.status != 200) throw geminiFailure(response.head.status, response.body);
        // The result is discarded: the call is here for its exception, so a 200 answer that is not
        // a JSON object fails the test.
        decodeJsonObject(response.body, "Gemini");
    });
}

}  // namespace lumarest
