/*
 * Reduces an Anthropic answer to a single LlmResponse. A tool call takes precedence over text
 * wherever it stands, so the blocks are walked twice, and text written around a tool call is
 * dropped.
 */
#include "data/llm/cloud/anthropic_answer.h"

#include "data/llm/provider_http.h"
#include "data/llm/tool_call_arguments.h"

namespace lumarest {

namespace {

std::string textField(const nlohmann::ordered_json& block, const char* name) {
    const auto it = block.find(name);
    if (it == block.end() || !it->is_string()) {
        throw ProviderAnswerError(std::string("Bloque de Anthropic sin \"") + name + "\"");
    }
    return it->get<std::string>();
}

ToolInvocation toolCallIn(const nlohmann::ordered_json& block) {
    ToolInvocation call;
    call.name = textField(block, "name");
    const auto input = block.find("input");
    // A missing input is passed on as a null pointer, leaving that case to setToolCallArguments.
    // The id is optional here, unlike the name, whose absence throws.
    setToolCallArguments(call, input == block.end() ? nullptr : &*input, "Anthropic");
    if (const auto id = block.find("id"); id != block.end() && id->is_string()) call.id = id->get<std::string>();
    return call;
}

}  // namespace

LlmResponse readAnthropicAnswer(std::string_view body) {
    const auto answer = decodeJsonObject(body, "Anthropic");
    nlohmann::ordered_json blocks = nlohmann::ordered_json::array();
    if (const auto content = answer.find("content"); content != answer.end() && !content->is_null()) {
        if (!content->is_array()) throw ProviderAnswerError("\"content\" de Anthropic no es una lista");
        blocks = *content;
    }
    for (const auto& block : blocks) {
        // The default is a JSON value, not a string, so a "type" that is absent or no string
        // compares unequal instead of throwing, and the block is skipped.
        if (block.is_object() && block.value("type", nlohmann::ordered_json()) == "tool_use") {
            return LlmResponse::toolCall(toolCallIn(block));
        }
    }
    std::string text;
    for (const auto& block : blocks) {
        if (block.is_object() && block.value("type", nlohmann::ordered_json()) == "text") text += textField(block, "text");
    }
    return LlmResponse::text(std::move(text));
}

}  // namespace lumarest
