/*
 * Fills in the arguments of a tool call, either from a decoded value or from JSON text. Both ways
 * end in refuse() when the arguments pass the provider's bounds, which keeps the call alive with a
 * reason attached.
 */
#include "data/llm/tool_call_arguments.h"

#include "data/llm/provider_http.h"
#include "platform/bounded_json.h"

namespace lumarest {

namespace {

// Emptying the arguments and setting the reason go together, so a refused call never carries part
// of its arguments.
void refuse(ToolInvocation& call, const std::string& why) {
    call.arguments = nlohmann::ordered_json::object();
    call.argumentsRefusal = "Argumentos rechazados sin leerlos. " + why;
}

void refuseTooDeep(ToolInvocation& call) {
    refuse(call, JsonBoundsExceeded(JsonBoundsExceeded::Kind::tooDeep, kProviderJsonBounds).what());
}

}  // namespace

void setToolCallArguments(ToolInvocation& call, const nlohmann::ordered_json* arguments, const char* provider) {
    if (!arguments || arguments->is_null()) return;
    // Tested before the object check, so that marked arguments are refused whatever their shape
    // instead of ending in an exception.
    if (holdsTooDeepMarker(*arguments)) return refuseTooDeep(call);
    if (!arguments->is_object()) throw ProviderAnswerError(std::string("Argumentos de ") + provider + " que no son un objeto");
    call.arguments = *arguments;
}

void setToolCallArgumentsFromText(ToolInvocation& call, std::string_view text) {
    nlohmann::ordered_json arguments;
    try {
        arguments = readJsonMarkingTooDeep<nlohmann::ordered_json>(text, kProviderJsonBounds);
    } catch (const JsonBoundsExceeded& e) {
        return refuse(call, e.what());
    }
    if (holdsTooDeepMarker(arguments)) return refuseTooDeep(call);
    // For any other JSON value call.arguments keeps what it held before.
    if (arguments.is_object()) call.arguments = std::move(arguments);
}

}  // namespace lumarest
