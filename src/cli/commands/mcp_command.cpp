#include <iostream>
#include <string>

#include "application/ai/tools/container_tool_registry.h"
#include "application/mcp/mcp_server.h"
#include "application/providers/app_container.h"
#include "cli/commands/commands.h"

namespace lumarest {

const char* const kMcpUsage = "uso: lumarest-cli [--data-dir DIR] mcp";

// lumarest-cli mcp: serves the assistant's tools as an MCP server on stdin and
// stdout until stdin closes. Only protocol messages go to stdout.
int mcpCommand(CliContext& context) {
    if (!context.args.empty()) throw UsageError(kMcpUsage);
    const McpServer server(toolRegistryFor(context.container));
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        // Texts read from the ledger may hold bytes that are not UTF-8: replaced rather than fatal.
        if (const auto answer = server.handleLine(line))
            context.out << answer->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n" << std::flush;
    }
    return 0;
}

}  // namespace lumarest
