#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "domain/ai/llm_response.h"

namespace lumarest {

// Reads the server-sent events of a streamed OpenAI chat completion. Text
// deltas become pieces at once; a tool call is assembled from its fragments
// (the latest id and name, its arguments fragments appended in order) and
// reported once, when the first choice finishes. After that the answer is
// complete and nothing more is read. When the model asks for several calls,
// only the first is assembled: the fragments of the others carry another
// "index" and are left out, so they cannot corrupt its arguments.
class OpenAiStreamReader {
public:
    // The pieces of one event's data: a chat.completion.chunk, or "[DONE]".
    // Throws on data that is not a JSON object, and AiException on an error event.
    std::vector<LlmResponse> read(std::string_view data);
    bool complete() const { return complete_; }

private:
    void keepToolCallFragment(const nlohmann::ordered_json& delta);
    ToolInvocation assembledToolCall() const;

    std::optional<long long> callIndex_;  // of the call being assembled
    std::optional<std::string> id_;
    std::optional<std::string> name_;
    std::string arguments_;
    bool complete_ = false;
};

}  // namespace lumarest
