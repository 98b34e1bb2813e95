#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/http_client.h"

namespace lumarest {

// A reply that does not have the shape its service documents (a body that is
// not the expected JSON object, a tool call without a name). Not an
// AiException: the orchestrator reports it as an unexpected error.
class ProviderAnswerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// send() where a handler returning false is an ordinary end (the answer is
// complete, or the listener stopped) rather than an error.
void sendUntilStopped(HttpClient& http, const HttpRequest& request, const HttpLimits& limits,
                      const HttpStreamHandlers& handlers);

// Compact JSON for a request body; text that is not valid UTF-8 is replaced, not refused.
std::string encodeJson(const nlohmann::ordered_json& value);

// `text` decoded as a JSON object, or ProviderAnswerError naming `what`.
nlohmann::ordered_json decodeJsonObject(std::string_view text, const char* what);

// The "error"."message" of a JSON error body, or the body itself.
std::string errorDescriptionOf(const std::string& body);

// `text` with every occurrence of `secret` masked: a service may echo a key in an error body.
std::string withoutSecret(std::string text, std::string_view secret);

// The failures the cloud providers share: a connection that cannot be made or
// breaks is noInternet, a passed time limit is timeout; any other HttpError is
// rethrown unchanged.
[[noreturn]] void rethrowAsCloudFailure(const HttpError& error);

}  // namespace lumarest
