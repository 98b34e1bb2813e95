/*
 * Answers JSON-RPC messages one line at a time. handleLine parses and checks the envelope,
 * _dispatch picks the method, and the result or the thrown error is wrapped with the request's id.
 * Failures go out at two levels: protocol faults become JSON-RPC errors, while arguments that a
 * tool rejects come back as an ordinary result marked as an error. No state is kept between lines,
 * so tools can be listed or called without initialize having come first.
 */
#include "application/mcp/mcp_server.h"

#include <stdexcept>

#include "application/ai/tools/tool_arguments.h"
#include "application/ai/tools/tool_result_text.h"
#include "platform/bounded_json.h"
#include "platform/size_text.h"

namespace lumarest {

namespace {

using Json = nlohmann::ordered_json;

// JSON-RPC 2.0 error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;

// An error to answer with instead of a result.
struct RpcError : std::runtime_error {
    RpcError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    // Becomes the error's code in handleLine, the one place that catches this type.
    int code;
};

// A null id is used when the request's own id could not be read or is not valid.
Json errorResponse(const Json& id, int code, const std::string& message) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

// A message refused before it was read, with the reason in Spanish as the error's data.
Json refusedUnread(const std::string& reason) {
    Json response = errorResponse(nullptr, kInvalidRequest, "Invalid Request");
    response["error"]["data"] = reason;
    return response;
}

// isError is written only for failures; a successful result leaves it out.
Json textResult(const std::string& text, bool isError) {
    Json result{{"content", Json::array({Json{{"type", "text"}, {"text", text}}})}};
    if (isError) result["isError"] = true;
    return result;
}

}  // namespace

Json McpServer::lineTooLong() {
    return refusedUnread("La línea supera " + sizeText(kMaxMessageBytes) + "; se descartó sin leerla.");
}

std::optional<Json> McpServer::handleLine(std::string_view line) const {
    Json message;
    try {
        // Two failures are told apart here: exceeding the size or depth bounds throws, while
        // malformed JSON comes back as a discarded value.
        message = readBoundedJson<Json>(line, {kMaxMessageBytes, kMaxMessageDepth});
    } catch (const JsonBoundsExceeded& e) {
        return refusedUnread(e.what());
    }
    if (message.is_discarded()) return errorResponse(nullptr, kParseError, "Parse error");
    if (!message.is_object()) return errorResponse(nullptr, kInvalidRequest, "Invalid Request");

    const auto id = message.find("id");
    // A message without an id is a notification. One whose id is null, 1.5 or an object is not: it
    // is refused further down, with a null id in the answer.
    const bool hasValidId = id != message.end() && (id->is_string() || id->is_number_integer());
    const auto method = message.find("method");
    if (method == message.end()) {
        // A client's response to us asks nothing; anything else without a method is malformed.
        if (message.contains("result") || message.contains("error")) return std::nullopt;
        return errorResponse(hasValidId ? *id : Json(nullptr), kInvalidRequest, "Invalid Request");
    }
    // A missing jsonrpc member reads as null, which differs from "2.0" and is refused the same way
    // as a wrong version.
    if (message.value("jsonrpc", Json()) != "2.0" || !method->is_string() ||
        (id != message.end() && !hasValidId))
        return errorResponse(hasValidId ? *id : Json(nullptr), kInvalidRequest, "Invalid Request");

    const auto params = message.find("params");
    const Json noParams = Json::object();
    // A notification with unusable params is dropped silently, since there is no id to answer to.
    if (params != message.end() && !params->is_object())
        return hasValidId ? std::optional(errorResponse(*id, kInvalidParams, "params must be an object")) : std::nullopt;
    try {
        // Dispatch runs before the id matters, so a tools/call sent as a notification still
        // executes its tool and just has its result discarded.
        Json result = _dispatch(method->get<std::string>(), params == message.end() ? noParams : *params);
        if (!hasValidId) return std::nullopt;  // a notification is never answered
        return Json{{"jsonrpc", "2.0"}, {"id", *id}, {"result", std::move(result)}};
    } catch (const RpcError& e) {
        if (!hasValidId) return std::nullopt;
        return errorResponse(*id, e.code, e.what());
    } catch (const std::exception& e) {
        if (!hasValidId) return std::nullopt;
        return errorResponse(*id, kInternalError, e.what());
    }
}

Json McpServer::_dispatch(const std::string& method, const Json& params) const {
    if (method == "initialize") return _initialize(params);
    if (method == "ping") return Json::object();
    if (method == "tools/list") return _listTools();
    if (method == "tools/call") return _callTool(params);
    // Accepts any notification by its prefix, so new ones do not raise an error. The empty object
    // is sent only if the message carried an id.
    if (method.starts_with("notifications/")) return Json::object();
    throw RpcError(kMethodNotFound, "Method not found: " + method);
}

Json McpServer::_initialize(const Json& params) const {
    const auto requested = params.find("protocolVersion");
    if (requested == params.end() || !requested->is_string())
        throw RpcError(kInvalidParams, "protocolVersion must be a string");
    // The first supported version is the fallback, so the array's order matters: a request for
    // "2024-11-05" gets it back, and one for "2030-01-01" gets "2025-06-18".
    std::string version(kSupportedVersions[0]);
    for (auto supported : kSupportedVersions)
        if (supported == requested->get<std::string>()) version = supported;
    return {{"protocolVersion", version},
            {"capabilities", {{"tools", {{"listChanged", false}}}}},
            {"serverInfo", {{"name", "lumarest"}, {"version", serverVersion_}}},
            {"instructions",
             "Herramientas de solo lectura sobre el libro de finanzas personales de Lumarest. Los montos están en "
             "dólares; los meses son YYYY-MM y las fechas YYYY-MM-DD."}};
}

Json McpServer::_listTools() const {
    // Created as an array so that an empty registry lists as [] and not null.
    Json tools = Json::array();
    for (const auto& tool : tools_)
        tools.push_back(
            {{"name", tool->name()}, {"description", tool->description()}, {"inputSchema", tool->parametersSchema()}});
    return {{"tools", tools}};
}

Json McpServer::_callTool(const Json& params) const {
    const auto name = params.find("name");
    if (name == params.end() || !name->is_string()) throw RpcError(kInvalidParams, "name must be a string");
    const auto tool = findTool(tools_, name->get<std::string>());
    if (!tool) throw RpcError(kInvalidParams, "Unknown tool: " + name->get<std::string>());
    const auto arguments = params.find("arguments");
    // Absent arguments become an empty object below, while an explicit null is handed to the tool
    // as null.
    if (arguments != params.end() && !arguments->is_object() && !arguments->is_null())
        throw RpcError(kInvalidParams, "arguments must be an object");
    // Exceptions other than the two caught here leave this method and end as an internal error in
    // handleLine.
    try {
        const auto result = tool->execute(arguments == params.end() ? Json::object() : *arguments);
        return textResult(toolResultText(result), result.isError());
    } catch (const ToolArgumentError& e) {
        // The model's arguments were unusable: a tool error it can read and correct.
        return textResult(e.what(), true);
    } catch (const std::invalid_argument& e) {
        return textResult(e.what(), true);
    }
}

}  // namespace lumarest
