#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace lumarest {

// The outcome of a tool run: exactly one of `data` (a JSON object whose members
// keep their insertion order) and `error` is set.
class ToolResult {
public:
    static ToolResult success(nlohmann::ordered_json data) { return ToolResult(std::move(data), std::nullopt); }
    static ToolResult error(std::string message) { return ToolResult(std::nullopt, std::move(message)); }

    bool isError() const { return error_.has_value(); }
    // Only on a success.
    const nlohmann::ordered_json& data() const { return *data_; }
    // Only on an error.
    const std::string& error() const { return *error_; }

    bool operator==(const ToolResult&) const = default;

private:
    ToolResult(std::optional<nlohmann::ordered_json> data, std::optional<std::string> error)
        : data_(std::move(data)), error_(std::move(error)) {}
    std::optional<nlohmann::ordered_json> data_;
    std::optional<std::string> error_;
};

// A read-only tool the model may call. Implementations hold no state besides
// what they read through, and may be called from any thread.
class LlmTool {
public:
    virtual ~LlmTool() = default;

    // The identifier the model uses to call the tool.
    virtual const std::string& name() const = 0;
    // The Spanish description sent to the model.
    virtual const std::string& description() const = 0;
    // A JSON Schema object: "type", "properties" and, when an argument is required, "required".
    virtual const nlohmann::ordered_json& parametersSchema() const = 0;

    // Runs the tool on the model's arguments (a JSON object; other keys are
    // ignored) and blocks until the result is ready. Missing required arguments
    // give an error result; malformed arguments (wrong JSON type, bad month or
    // date text, negative limit) and database errors are thrown.
    virtual ToolResult execute(const nlohmann::ordered_json& arguments) const = 0;
};

}  // namespace lumarest
