#pragma once

// Building blocks of the tools' parameter schemas. Key order matters: it is
// what the model (and the MCP client) receives.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumarest::tool_schemas {

using Json = nlohmann::ordered_json;

inline Json typed(const char* type) { return Json{{"type", type}}; }
inline Json withPattern(const char* pattern) { return Json{{"type", "string"}, {"pattern", pattern}}; }
inline Json monthArgument() { return withPattern(R"(^\d{4}-\d{2}$)"); }
inline Json dateArgument() { return withPattern(R"(^\d{4}-\d{2}-\d{2}$)"); }

// {"type": "object", "properties": {...}} plus "required" only when some argument is.
inline Json object(std::initializer_list<std::pair<const char*, Json>> properties,
                   std::vector<std::string> required = {}) {
    Json schema{{"type", "object"}, {"properties", Json::object()}};
    for (const auto& [name, property] : properties) schema["properties"][name] = property;
    if (!required.empty()) schema["required"] = required;
    return schema;
}

}  // namespace lumarest::tool_schemas
