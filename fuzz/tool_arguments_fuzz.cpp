// The model's tool arguments: any JSON text, read as the chat, the MCP server
// and the CLI read it (within the JSON bounds), run through every tool over a
// small ledger. The only acceptable failures are the reader's refusal and the
// tools' own refusals of malformed or out-of-range arguments
// (ToolArgumentError); anything else escaping is a finding.

#include <cstddef>
#include <cstdint>

#include "application/ai/tools/container_tool_registry.h"
#include "application/ai/tools/tool_arguments.h"
#include "application/ai/tools/tool_result_text.h"
#include "fuzz_ledger.h"
#include "platform/bounded_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumarest;
    nlohmann::ordered_json arguments;
    try {
        arguments = readBoundedJson<nlohmann::ordered_json>(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const JsonBoundsExceeded&) {
        return 0;
    }
    if (arguments.is_discarded()) return 0;
    static const ToolRegistry registry = toolRegistryFor(fuzzing::fuzzLedger());
    for (const auto& tool : registry) {
        try {
            const ToolResult result = tool->execute(arguments);
            // The text must always be writable, and a success is always a map.
            if (!result.isError() && !result.data().is_object()) __builtin_trap();
            (void)toolResultText(result);
        } catch (const ToolArgumentError&) {
        }
    }
    return 0;
}
