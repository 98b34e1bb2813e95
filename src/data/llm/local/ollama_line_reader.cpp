/*
 * Turns one line of a streamed answer into at most one piece of text, and remembers in complete_
 * that the answer has ended, after which further lines are ignored.
 */
#include "data/llm/local/ollama_line_reader.h"

#include <algorithm>

#include "data/llm/provider_http.h"

namespace lumarest {

std::optional<LlmResponse> OllamaLineReader::read(std::string_view line) {
    if (complete_) return std::nullopt;
    const bool blank = std::all_of(line.begin(), line.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    });
    if (blank) return std::nullopt;
    const auto object = decodeJsonObject(line, "Ollama");
    // The flag is set before the content is looked at, so a last line that carries both "done":
    // true and text still yields its text.
    if (const auto done = object.find("done"); done != object.end() && *done == true) complete_ = true;
    const auto message = object.find("message");
    if (message == object.end() || !message->is_object()) return std::nullopt;
    const auto content = message->find("content");
    if (content == message->end() || !content->is_string() || content->get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    return LlmResponse::text(content->get<std::string>());
}

}  // namespace lumarest
