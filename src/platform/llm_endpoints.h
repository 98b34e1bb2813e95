#pragma once

#include <string>

namespace lumarest {

// Where the cloud providers are reached, each without a trailing "/".
struct LlmEndpoints {
    std::string anthropic = "https://api.anthropic.com";
    std::string openai = "https://api.openai.com/v1";
    std::string gemini = "https://generativelanguage.googleapis.com";
};

// The endpoints named by ANTHROPIC_BASE_URL, OPENAI_BASE_URL and
// GEMINI_BASE_URL (each SDK's own variable); an unset or empty variable keeps
// the default. The one place that reads them, so tests pass URLs directly.
LlmEndpoints llmEndpointsFromEnvironment();

}  // namespace lumarest
