/*
 * Turns an event of a Gemini stream into at most one piece of the answer. read() looks in turn for
 * a reported error, a blocked prompt, a function call and text, and the first one found decides
 * the outcome. A function call sets complete_, after which further events are ignored; text does
 * not set it, so a text answer lasts as long as the stream brings events.
 */
#include "data/llm/cloud/gemini_stream_reader.h"

#include "data/llm/cloud/gemini_errors.h"
#include "data/llm/provider_http.h"
#include "data/llm/tool_call_arguments.h"

namespace lumarest {

namespace {

using Json = nlohmann::ordered_json;

// Treats JSON null like a missing member. The pointer refers into `object`, which must outlive it.
const Json* member(const Json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

ToolInvocation toolCallIn(const Json& functionCall) {
    const Json* name = member(functionCall, "name");
    if (!name || !name->is_string()) throw ProviderAnswerError("Llamada de Gemini sin nombre");
    ToolInvocation call;
    call.name = name->get<std::string>();
    setToolCallArguments(call, member(functionCall, "args"), "Gemini");
    return call;
}

}  // namespace

std::vector<LlmResponse> GeminiStreamReader::read(std::string_view data) {
    std::vector<LlmResponse> pieces;
    if (complete_) return pieces;
    const Json event = decodeJsonObject(data, "Gemini");
    // The error is inside the event, so 200 is passed as the status and the key check rests on the
    // message and details.
    if (const Json* error = member(event, "error")) throw geminiFailure(200, *error);

    const Json* candidates = member(event, "candidates");
    if (!candidates || !candidates->is_array() || candidates->empty()) {
        // An event with neither candidates nor a block reason is skipped without a piece.
        if (const Json* feedback = member(event, "promptFeedback"); feedback && member(*feedback, "blockReason")) {
            throw AiException::unknown("Gemini bloqueó la consulta: " + encodeJson((*feedback)["blockReason"]));
        }
        return pieces;
    }
    const Json* content = member(candidates->front(), "content");
    const Json* parts = content ? member(*content, "parts") : nullptr;
    if (!parts || !parts->is_array()) return pieces;
    // The parts are searched for a call before text is collected: a text part followed by a
    // functionCall part yields the call alone.
    for (const auto& part : *parts) {
        if (const Json* functionCall = member(part, "functionCall")) {
            complete_ = true;
            pieces.push_back(LlmResponse::toolCall(toolCallIn(*functionCall)));
            return pieces;
        }
    }
    std::string text;
    for (const auto& part : *parts) {
        if (const Json* fragment = member(part, "text"); fragment && fragment->is_string()) {
            text += fragment->get<std::string>();
        }
    }
    if (!text.empty()) pieces.push_back(LlmResponse::text(std::move(text)));
    return pieces;
}

}  // namespace lumarest
