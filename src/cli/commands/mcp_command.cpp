#include <iostream>

#include "application/ai/tools/container_tool_registry.h"
#include "application/mcp/mcp_server.h"
#include "application/mcp/mcp_stdio.h"
#include "application/providers/app_container.h"
#include "cli/commands/commands.h"

namespace lumarest {

const char* const kMcpUsage = "uso: lumarest-cli [--data-dir DIR] mcp";

// lumarest-cli mcp: serves the assistant's tools as an MCP server on stdin and
// stdout until stdin closes. Only protocol messages go to stdout.
int mcpCommand(CliContext& context) {
    if (!context.args.empty()) throw UsageError(kMcpUsage);
    const McpServer server(toolRegistryFor(context.container));
    serveMcpOverLines(server, std::cin, context.out);
    return 0;
}

}  // namespace lumarest
