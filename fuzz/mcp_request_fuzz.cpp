// One line from an MCP client: whatever it holds, the server answers with at
// most one well-formed JSON-RPC message and never throws.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "application/ai/tools/container_tool_registry.h"
#include "application/mcp/mcp_server.h"
#include "fuzz_ledger.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumarest;
    static const McpServer server(toolRegistryFor(fuzzing::fuzzLedger()));
    const auto answer = server.handleLine(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!answer) return 0;
    if (answer->value("jsonrpc", "") != "2.0" || !answer->contains("id")) __builtin_trap();
    if (answer->contains("result") == answer->contains("error")) __builtin_trap();
    // Throws (and so reports) if the answer holds text that is not UTF-8.
    (void)answer->dump();
    return 0;
}
