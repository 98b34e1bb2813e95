/*
 * Turns an error reported by Gemini into an AiException, either a refused key or a general failure
 * carrying the service's text. The string overload parses an HTTP body and hands its "error"
 * object to the JSON overload, which asks rejectsTheKey first. A body without such an object is
 * judged by status alone and quoted whole.
 */
#include "data/llm/cloud/gemini_errors.h"

#include "data/llm/provider_http.h"

namespace lumarest {

namespace {

using Json = nlohmann::ordered_json;

bool rejectsTheKey(int status, const Json& error) {
    if (status == 401 || status == 403) return true;
    if (!error.is_object()) return false;
    // `error` is const, where operator[] needs the key to exist, so value() checks for a string
    // first.
    const auto message = error.value("message", Json()).is_string() ? error["message"].get<std::string>() : "";
    if (message.starts_with("API key not valid")) return true;
    const auto details = error.find("details");
    if (details == error.end() || !details->is_array()) return false;
    for (const auto& detail : *details) {
        if (detail.is_object() && detail.value("reason", Json()) == "API_KEY_INVALID") return true;
    }
    return false;
}

}  // namespace

AiException geminiFailure(int status, const Json& error) {
    if (rejectsTheKey(status, error)) return AiException::invalidApiKey("Gemini");
    // Without a text message the whole error is dumped; the replace handler substitutes invalid
    // UTF-8, where the default one would throw.
    std::string description = error.is_object() && error.value("message", Json()).is_string()
                                  ? error["message"].get<std::string>()
                                  : error.dump(-1, ' ', false, Json::error_handler_t::replace);
    return AiException::unknown("Gemini " + std::to_string(status) + ": " + description);
}

AiException geminiFailure(int status, const std::string& body) {
    Json parsed;
    // When the bounds are exceeded, `parsed` stays null, fails is_object() below, and the raw body
    // is used.
    try {
        parsed = readJsonMarkingTooDeep<Json>(body, kProviderJsonBounds);
    } catch (const JsonBoundsExceeded&) {
    }
    if (parsed.is_object() && parsed.contains("error")) return geminiFailure(status, parsed["error"]);
    if (status == 401 || status == 403) return AiException::invalidApiKey("Gemini");
    return AiException::unknown("Gemini " + std::to_string(status) + ": " + body);
}

}  // namespace lumarest
