#pragma once

#include <istream>
#include <ostream>

#include "application/mcp/mcp_server.h"

namespace lumarest {

// The stdio transport: reads `in` line by line until it ends and writes each
// answer as one line on `out`, flushed. A line longer than
// McpServer::kMaxMessageBytes is skipped to its newline without being kept,
// and answered with an error; the next line is served as usual.
void serveMcpOverLines(const McpServer& server, std::istream& in, std::ostream& out);

}  // namespace lumarest
