// The model's tool arguments: any JSON object, run through every tool over a
// small ledger. The only acceptable failures are the tools' own refusals of
// malformed arguments (ToolArgumentError, and the negative-limit
// std::invalid_argument); anything else escaping is a finding.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "application/ai/tools/container_tool_registry.h"
#include "application/ai/tools/tool_arguments.h"
#include "application/ai/tools/tool_result_text.h"
#include "fuzz_ledger.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumarest;
    const auto arguments = nlohmann::ordered_json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (arguments.is_discarded()) return 0;
    static const ToolRegistry registry = toolRegistryFor(fuzzing::fuzzLedger());
    for (const auto& tool : registry) {
        try {
            const ToolResult result = tool->execute(arguments);
            // The text must always be writable, and a success is always a map.
            if (!result.isError() && !result.data().is_object()) __builtin_trap();
            (void)toolResultText(result);
        } catch (const ToolArgumentError&) {
        } catch (const std::invalid_argument&) {
        }
    }
    return 0;
}
