#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/http_client.h"

namespace lumarest {

// A handle on one Gemini model for one system instruction: it builds the
// requests of that model, key and instruction.
class GeminiModel {
public:
    static constexpr const char* kModel = "gemini-2.5-flash";

    // `baseUrl` without a trailing "/", e.g. "https://generativelanguage.googleapis.com".
    GeminiModel(std::string baseUrl, std::string apiKey, std::optional<std::string> systemInstruction);

    const std::optional<std::string>& systemInstruction() const { return systemInstruction_; }

    // streamGenerateContent over server-sent events.
    HttpRequest streamRequest(const nlohmann::ordered_json& contents, const nlohmann::ordered_json& tools) const;
    HttpRequest generateRequest(const nlohmann::ordered_json& contents) const;

private:
    HttpRequest request(const std::string& method, const nlohmann::ordered_json& contents,
                        const nlohmann::ordered_json& tools) const;

    std::string baseUrl_;
    std::string apiKey_;
    std::optional<std::string> systemInstruction_;
};

}  // namespace lumarest
