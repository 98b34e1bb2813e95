#pragma once

#include <string_view>

#include "domain/ai/llm_response.h"

namespace lumarest {

// The one piece of an Anthropic Messages answer (status 200): its first
// tool_use block as a tool call, or else the text of all its text blocks joined
// (empty without any). Throws on a body that is not a JSON object or a block of
// the wrong shape.
LlmResponse readAnthropicAnswer(std::string_view body);

}  // namespace lumarest
