#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "domain/ai/llm_tool.h"

namespace lumarest {

// The text of the tool message the model receives: "Error: " + the error, or
// the data in the map notation below (not JSON).
std::string toolResultText(const ToolResult& result);

// Maps as "{key: value, ...}" in insertion order, lists as "[a, b]", text
// unquoted and unescaped, booleans as true/false, null as null, and
// floating-point numbers as formatDouble writes them.
std::string toolValueText(const nlohmann::ordered_json& value);

// The shortest decimal that reads back as the same double, with at least one
// digit after the point (1500.0, 19.99); exponent form ("1e+21", "1.5e-7")
// from 1e21 upward and below 1e-6 in magnitude.
std::string formatDouble(double value);

}  // namespace lumarest
