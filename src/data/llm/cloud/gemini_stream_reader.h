#pragma once

#include <string_view>
#include <vector>

#include "domain/ai/llm_response.h"

namespace lumarest {

// Reads the server-sent events of a streamed Gemini answer (each a
// GenerateContentResponse). The first functionCall part of the first
// candidate ends the answer as a tool call (Gemini gives calls no identifier);
// otherwise the candidate's text parts, joined, are one piece.
class GeminiStreamReader {
public:
    // The pieces of one event's data. Throws on data that is not a JSON object,
    // and AiException when the service reports an error or a blocked prompt.
    std::vector<LlmResponse> read(std::string_view data);
    bool complete() const { return complete_; }

private:
    bool complete_ = false;
};

}  // namespace lumarest
