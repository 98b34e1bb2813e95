/*
 * Starts from the built-in endpoints and replaces those whose environment variable has text.
 */
#include "platform/llm_endpoints.h"

#include <cstdlib>

namespace lumarest {

namespace {

// Trailing slashes are dropped, so a value ending in "/v1//" ends in "/v1"; a lone "/" stays, as
// the loop stops at one character.
void overrideFromEnvironment(std::string& endpoint, const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return;
    endpoint = value;
    while (endpoint.size() > 1 && endpoint.back() == '/') endpoint.pop_back();
}

}  // namespace

LlmEndpoints llmEndpointsFromEnvironment() {
    LlmEndpoints endpoints;
    overrideFromEnvironment(endpoints.anthropic, "ANTHROPIC_BASE_URL");
    overrideFromEnvironment(endpoints.openai, "OPENAI_BASE_URL");
    overrideFromEnvironment(endpoints.gemini, "GEMINI_BASE_URL");
    return endpoints;
}

}  // namespace lumarest
