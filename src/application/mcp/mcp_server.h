#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "application/ai/tools/tool_registry.h"

namespace lumarest {

// A Model Context Protocol server over the assistant's read-only tools: one
// JSON-RPC 2.0 message per line in, at most one per line out (stdio transport).
// Serves initialize (with protocol version negotiation), ping, tools/list and
// tools/call; notifications get no answer.
class McpServer {
public:
    // Newest first; a client asking for another version is offered the first.
    static constexpr std::string_view kSupportedVersions[] = {"2025-06-18", "2025-03-26", "2024-11-05"};
    // A message longer, or nested deeper, is refused unread with -32600.
    static constexpr std::size_t kMaxMessageBytes = 4 * 1024 * 1024;
    static constexpr int kMaxMessageDepth = 64;

    explicit McpServer(ToolRegistry tools, std::string serverVersion = "0.1.0")
        : tools_(std::move(tools)), serverVersion_(std::move(serverVersion)) {}

    // The answer to one line (without its newline), or nothing for a
    // notification or a client's response. Never throws for any input.
    std::optional<nlohmann::ordered_json> handleLine(std::string_view line) const;
    // The answer to a line longer than kMaxMessageBytes, which was skipped unread.
    static nlohmann::ordered_json lineTooLong();

private:
    nlohmann::ordered_json _dispatch(const std::string& method, const nlohmann::ordered_json& params) const;
    nlohmann::ordered_json _initialize(const nlohmann::ordered_json& params) const;
    nlohmann::ordered_json _listTools() const;
    nlohmann::ordered_json _callTool(const nlohmann::ordered_json& params) const;

    ToolRegistry tools_;
    std::string serverVersion_;
};

}  // namespace lumarest
