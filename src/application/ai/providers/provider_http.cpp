/*
 * Shared steps between the HTTP client and the providers: sending a request that may be stopped on
 * purpose, converting JSON both ways, and turning failures into a readable text or an exception.
 * Parsing here does not use the JSON library's exceptions, so a malformed body is handled by the
 * same branch as one of the wrong shape.
 */
#include "application/ai/providers/provider_http.h"

#include "domain/ai/ai_exception.h"

namespace lumarest {

void sendUntilStopped(HttpClient& http, const HttpRequest& request, const HttpLimits& limits,
                      const HttpStreamHandlers& handlers) {
    try {
        http.send(request, limits, handlers);
    } catch (const HttpError& e) {
        // The bare throw passes the original exception on, so callers can still map its kind with
        // rethrowAsCloudFailure.
        if (e.kind() != HttpError::Kind::abortedByCaller) throw;
    }
}

std::string encodeJson(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json decodeJsonObject(std::string_view text, const char* what) {
    // With exceptions off, malformed text parses to a discarded value, for which is_object() is
    // false; it therefore fails just like valid JSON such as [1].
    auto value = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!value.is_object()) throw ProviderAnswerError(std::string("Respuesta no válida de ") + what);
    return value;
}

std::string errorDescriptionOf(const std::string& body) {
    const auto value = nlohmann::ordered_json::parse(body, nullptr, false);
    if (value.is_object() && value.contains("error")) {
        const auto& error = value["error"];
        // The type checks come before get<std::string>(), which would throw on a message that is
        // not a string.
        if (error.is_object() && error.contains("message") && error["message"].is_string()) {
            return error["message"].get<std::string>();
        }
    }
    return body;
}

std::string withoutSecret(std::string text, std::string_view secret) {
    // find() matches an empty text at each position, so without this return the loop would keep
    // inserting masks.
    if (secret.empty()) return text;
    // The search resumes after the three asterisks just written. With the secret "*", "a*b"
    // becomes "a***b" and the next search starts at index 4, so the mask is not masked again.
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3)) {
        text.replace(at, secret.size(), "***");
    }
    return text;
}

void rethrowAsCloudFailure(const HttpError& error) {
    if (error.isConnectionFailure()) throw AiException::noInternet();
    if (error.kind() == HttpError::Kind::timeout) throw AiException::timeout();
    throw error;
}

}  // namespace lumarest
