#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "domain/ai/llm_response.h"

namespace lumarest {

// A model's tool arguments are outside input: arguments nested past the JSON
// bounds of a provider's answer (marked by readJsonMarkingTooDeep) or too long
// are not followed. The call still reaches the orchestrator, with no arguments
// and a refusal that the model receives as the tool's error, and the chat goes on.

// Sets the arguments of `call` from the decoded `arguments` (absent or null:
// none). Throws ProviderAnswerError when they are neither an object nor refused.
void setToolCallArguments(ToolInvocation& call, const nlohmann::ordered_json* arguments, const char* provider);

// Sets the arguments of `call` from their JSON text, as OpenAI sends them:
// text that is not a JSON object gives no arguments.
void setToolCallArgumentsFromText(ToolInvocation& call, std::string_view text);

}  // namespace lumarest
