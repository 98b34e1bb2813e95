/*
 * Runs one assistant tool by name, or lists the tool names, and writes the result to the context's
 * output. The words are checked in order, count first, then tool name, then JSON arguments, and
 * each refusal is a UsageError raised before the tool executes.
 */
#include <ostream>

#include "application/ai/tools/container_tool_registry.h"
#include "application/ai/tools/tool_registry.h"
#include "application/ai/tools/tool_result_text.h"
#include "application/providers/app_container.h"
#include "cli/commands/commands.h"
#include "platform/bounded_json.h"

namespace lumarest {

const char* const kToolUsage = "uso: lumarest-cli tool NOMBRE ['ARGUMENTOS-JSON'] | lumarest-cli tool --list";

namespace {

// Bad text is reported in two ways: input over the reader's limits throws, while malformed input
// comes back as a discarded value. Both are turned into usage errors here.
nlohmann::ordered_json parseArguments(const std::string& text) {
    nlohmann::ordered_json arguments;
    try {
        arguments = readBoundedJson<nlohmann::ordered_json>(text);
    } catch (const JsonBoundsExceeded& e) {
        throw UsageError(std::string("Argumentos JSON rechazados: ") + e.what());
    }
    if (arguments.is_discarded()) throw UsageError("Argumentos JSON mal formados: " + text);
    // Valid JSON is not enough: [1] or 5 parses but is refused, so a tool receives its arguments
    // as an object.
    if (!arguments.is_object()) throw UsageError("Los argumentos deben ser un objeto JSON, por ejemplo '{\"month\": \"2025-03\"}'.");
    return arguments;
}

}  // namespace

// lumarest-cli tool NAME ['JSON-ARGS']: the result text exactly as the model receives it.
// lumarest-cli tool --list: the tool names in registry order.
int toolCommand(CliContext& context) {
    const auto& args = context.args;
    if (args.empty() || args.size() > 2) throw UsageError(kToolUsage);
    const auto& registry = toolRegistryFor(context.container);
    if (args[0] == "--list") {
        // The earlier count check lets two words through, so "--list extra" has to be refused
        // here.
        if (args.size() != 1) throw UsageError(kToolUsage);
        for (const auto& tool : registry) context.out << tool->name() << "\n";
        return 0;
    }
    const auto tool = findTool(registry, args[0]);
    if (!tool) throw UsageError("Herramienta desconocida: " + args[0] + " (lumarest-cli tool --list las muestra)");
    // Without a second word the tool gets an empty object, not null, the same kind of value
    // parseArguments returns.
    const auto arguments = args.size() == 2 ? parseArguments(args[1]) : nlohmann::ordered_json::object();
    context.out << toolResultText(tool->execute(arguments)) << "\n";
    return 0;
}

}  // namespace lumarest
