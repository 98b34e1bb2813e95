#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "domain/ai/ai_exception.h"

namespace lumarest {

// The AiException for an error Gemini reports, as an HTTP status with its body
// or as the "error" object of a streamed event: invalidApiKey when the key is
// rejected (status 401 or 403, reason API_KEY_INVALID, "API key not valid"),
// unknown with the service's description otherwise.
AiException geminiFailure(int status, const nlohmann::ordered_json& error);
AiException geminiFailure(int status, const std::string& body);

}  // namespace lumarest
