/*
 * Decodes a stream of chat completion chunks, holding tool call fragments across calls to read()
 * until they form a whole. A chunk first adds its fragments, then yields its text, and a finish
 * reason releases the call if a name has arrived. Answers without a call are completed by "[DONE]"
 * instead. The collected state is not reset, so an instance serves one answer.
 */
#include "data/llm/cloud/openai_stream_reader.h"

#include "data/llm/provider_http.h"
#include "data/llm/tool_call_arguments.h"
#include "domain/ai/ai_exception.h"

namespace lumarest {

namespace {

using Json = nlohmann::ordered_json;

// The member `name` of `object` when it is a text.
std::optional<std::string> textMember(const Json& object, const char* name) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(name);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Null counts as absent, which matters for "finish_reason": it is null in the chunks before the
// finishing one.
const Json* member(const Json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

const Json* firstElement(const Json* list) {
    return list && list->is_array() && !list->empty() ? &list->front() : nullptr;
}

}  // namespace

std::vector<LlmResponse> OpenAiStreamReader::read(std::string_view data) {
    std::vector<LlmResponse> pieces;
    if (complete_) return pieces;
    // Tested before decoding because the end marker is not JSON.
    if (data == "[DONE]") {
        complete_ = true;
        return pieces;
    }
    const Json chunk = decodeJsonObject(data, "OpenAI");
    if (const Json* error = member(chunk, "error")) {
        throw AiException::unknown("OpenAI: " + textMember(*error, "message").value_or(encodeJson(*error)));
    }
    const Json* choice = firstElement(member(chunk, "choices"));
    if (!choice) return pieces;
    if (const Json* delta = member(*choice, "delta")) {
        keepToolCallFragment(*delta);
        if (auto content = textMember(*delta, "content")) pieces.push_back(LlmResponse::text(std::move(*content)));
    }
    // Comes after the fragments are kept, so a chunk with both the last fragment and the finish
    // reason still gives the full arguments.
    if (member(*choice, "finish_reason") && name_) {
        pieces.push_back(LlmResponse::toolCall(assembledToolCall()));
        complete_ = true;
    }
    return pieces;
}

void OpenAiStreamReader::keepToolCallFragment(const Json& delta) {
    const Json* calls = member(delta, "tool_calls");
    if (!calls || !calls->is_array()) return;
    for (const auto& call : *calls) {
        const Json* index = member(call, "index");
        const long long callIndex = index && index->is_number_integer() ? index->get<long long>() : 0;
        // The first index seen selects the call. If index 0 brings {"a": then index 1 brings
        // {"b":2} and index 0 brings 1}, the middle one is skipped and arguments_ becomes {"a":1}.
        if (!callIndex_) callIndex_ = callIndex;
        if (callIndex != *callIndex_) continue;
        if (auto id = textMember(call, "id")) id_ = std::move(id);
        if (const Json* function = member(call, "function")) {
            if (auto name = textMember(*function, "name")) name_ = std::move(name);
            if (auto fragment = textMember(*function, "arguments")) arguments_ += *fragment;
        }
    }
}

ToolInvocation OpenAiStreamReader::assembledToolCall() const {
    ToolInvocation call;
    // Requires name_, which read() checks beforehand. The arguments are interpreted only here, as
    // a single fragment need not be valid JSON.
    call.name = *name_;
    call.id = id_;
    setToolCallArgumentsFromText(call, arguments_);
    return call;
}

}  // namespace lumarest
