#pragma once

#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "domain/enums/enums.h"
#include "domain/value_objects/date_only.h"

namespace lumarest {

// The author of a message.
enum class ChatRole { user, assistant, system, tool };

template <>
struct EnumNames<ChatRole> {
    static constexpr std::string_view kTypeName = "ChatRole";
    static constexpr std::array<std::string_view, 4> kNames = {"user", "assistant", "system", "tool"};
};

// A tool call as kept in the history. `arguments` is a JSON object, in the
// order the provider sent it (providers echo it back in later requests).
struct ToolInvocationData {
    std::string toolName;
    nlohmann::ordered_json arguments = nlohmann::ordered_json::object();
    std::optional<std::string> providerCallId{};

    bool operator==(const ToolInvocationData&) const = default;
};

// One message of a conversation; kept only in memory.
struct ChatMessage {
    ChatRole role = ChatRole::user;
    // Empty on an assistant message that only requests a tool.
    std::string content{};
    Instant timestamp{};
    // On a tool message: the tool whose result this is.
    std::optional<std::string> toolName{};
    // On a tool message: the provider's id of the call it answers (absent when
    // the keyword router chose the tool).
    std::optional<std::string> toolCallId{};
    // On an assistant message: the tool call the model asked for.
    std::optional<ToolInvocationData> requestedToolCall{};

    bool operator==(const ChatMessage&) const = default;
};

}  // namespace lumarest
