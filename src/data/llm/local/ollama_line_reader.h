#pragma once

#include <optional>
#include <string_view>

#include "domain/ai/llm_response.h"

namespace lumarest {

// Reads one line of an Ollama /api/chat answer (newline-delimited JSON).
class OllamaLineReader {
public:
    // The text piece of `line`, if it carries one: the non-empty "message"
    // "content". Blank lines are skipped; "done": true completes the answer.
    // Throws on a line that is not a JSON object.
    std::optional<LlmResponse> read(std::string_view line);
    bool complete() const { return complete_; }

private:
    bool complete_ = false;
};

}  // namespace lumarest
