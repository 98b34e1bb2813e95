/*
 * Holds what the providers share around an HTTP exchange: time and size limits, JSON encoding and
 * decoding, and the translation of failures. decodeJsonObject is strict and throws when an answer
 * has the wrong shape, while errorDescriptionOf is lenient and falls back to the raw body, since
 * it only has to produce a message. Transport errors go through cloudFailureOf, the one place that
 * decides which of them the user sees as an AiException.
 */
#include "data/llm/provider_http.h"

#include "domain/ai/ai_exception.h"
#include "platform/http_url.h"

namespace lumarest {

HttpLimits streamedChatLimits() {
    HttpLimits limits;
    limits.firstByte = std::nullopt;
    limits.firstBodyByte = std::chrono::seconds(120);
    limits.betweenChunks = std::chrono::seconds(30);
    limits.maxBodyBytes = 32 * 1024 * 1024;
    return limits;
}

HttpLimits exchangeWithin(std::chrono::milliseconds limit) {
    HttpLimits limits;
    limits.total = limit;
    return limits;
}

void sendUntilStopped(HttpClient& http, const HttpRequest& request, const HttpLimits& limits,
                      const HttpStreamHandlers& handlers) {
    try {
        http.send(request, limits, handlers);
    } catch (const HttpError& e) {
        if (e.kind() != HttpError::Kind::abortedByCaller) throw;
    }
}

std::string encodeJson(const nlohmann::ordered_json& value) {
    // An indent of -1 keeps the JSON on one line. The replace handler matters: with the library's
    // default, dump() throws on invalid UTF-8, and one bad byte in a message would block the
    // request.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json decodeJsonObject(std::string_view text, const char* what) {
    nlohmann::ordered_json value;
    try {
        value = readJsonMarkingTooDeep<nlohmann::ordered_json>(text, kProviderJsonBounds);
    } catch (const JsonBoundsExceeded& e) {
        throw ProviderAnswerError(std::string("Respuesta no válida de ") + what + ": " + e.what());
    }
    if (!value.is_object()) throw ProviderAnswerError(std::string("Respuesta no válida de ") + what);
    return value;
}

std::string errorDescriptionOf(const std::string& body) {
    nlohmann::ordered_json value;
    try {
        value = readBoundedJson<nlohmann::ordered_json>(body, kProviderJsonBounds);
    } catch (const JsonBoundsExceeded&) {
        return body;
    }
    // Each level is checked before it is entered, so {"error": {"message": "x"}} gives x, while
    // {"error": "x"} gives the whole body back.
    if (value.is_object() && value.contains("error")) {
        const auto& error = value["error"];
        if (error.is_object() && error.contains("message") && error["message"].is_string()) {
            return error["message"].get<std::string>();
        }
    }
    return body;
}

std::string withoutSecret(std::string text, std::string_view secret) {
    // An empty secret would be found at every position, and each replacement lengthens the text,
    // so the loop below would never end.
    if (secret.empty()) return text;
    // The search resumes after the three asterisks just written, so the mask itself is not
    // searched again. With secret "ab", "xabyab" is masked at 1, searched again from 4, found at
    // 5, and ends as "x***y***".
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3)) {
        text.replace(at, secret.size(), "***");
    }
    return text;
}

std::optional<AiException> cloudFailureOf(const HttpError& error, const std::string& url) {
    if (error.isConnectionFailure()) return AiException::noInternet();
    if (error.kind() == HttpError::Kind::timeout) return AiException::timeout();
    if (error.kind() == HttpError::Kind::insecureTransport) return AiException::insecureEndpoint(originOf(url));
    if (error.kind() == HttpError::Kind::responseTooLarge) return AiException::unknown(error.what());
    return std::nullopt;
}

void rethrowAsCloudFailure(const HttpError& error, const std::string& url) {
    if (auto failure = cloudFailureOf(error, url)) throw std::move(*failure);
    throw error;
}

}  // namespace lumarest
