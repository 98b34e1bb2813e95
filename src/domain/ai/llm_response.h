#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace lumarest {

// A tool call as a provider reports it.
struct ToolInvocation {
    std::string name;
    // A JSON object, as decoded from the provider's reply.
    nlohmann::ordered_json arguments = nlohmann::ordered_json::object();
    std::optional<std::string> id;
    // Set when the arguments were refused unread (nested too deep, too long):
    // `arguments` is then empty, the tool is not run and this is its error.
    std::optional<std::string> argumentsRefusal{};
};

// One piece of a provider's answer: a text fragment or a tool call (one or the other).
struct LlmResponse {
    std::optional<std::string> content;
    std::optional<ToolInvocation> toolInvocation;

    static LlmResponse text(std::string fragment) { return {std::move(fragment), std::nullopt}; }
    static LlmResponse toolCall(ToolInvocation call) { return {std::nullopt, std::move(call)}; }
};

}  // namespace lumarest
