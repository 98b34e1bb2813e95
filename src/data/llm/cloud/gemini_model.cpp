/*
 * Builds the HTTP requests for one Gemini model and sends none itself. Both public builders go
 * through request(), differing in the API method placed after the colon of the URL and in the
 * tools, which generateRequest leaves empty. They change no state, so one instance can serve many
 * chats.
 */
#include "data/llm/cloud/gemini_model.h"

#include "data/llm/provider_http.h"

namespace lumarest {

namespace {
const std::string kModelPath = std::string("models/") + GeminiModel::kModel;
}

GeminiModel::GeminiModel(std::string baseUrl, std::string apiKey, std::optional<std::string> systemInstruction)
    : baseUrl_(std::move(baseUrl)), apiKey_(std::move(apiKey)), systemInstruction_(std::move(systemInstruction)) {}

HttpRequest GeminiModel::streamRequest(const nlohmann::ordered_json& contents,
                                       const nlohmann::ordered_json& tools) const {
    // Without `alt=sse` the service streams its answer as a JSON array instead of server-sent
    // events.
    return request("streamGenerateContent?alt=sse", contents, tools);
}

HttpRequest GeminiModel::generateRequest(const nlohmann::ordered_json& contents) const {
    return request("generateContent", contents, nlohmann::ordered_json::array());
}

HttpRequest GeminiModel::request(const std::string& method, const nlohmann::ordered_json& contents,
                                 const nlohmann::ordered_json& tools) const {
    nlohmann::ordered_json body = {{"model", kModelPath}, {"contents", contents}};
    // An empty list leaves "tools" out; otherwise the declarations share one array element, so two
    // functions give [{"functionDeclarations": [f1, f2]}].
    if (!tools.empty()) body["tools"] = nlohmann::ordered_json::array({{{"functionDeclarations", tools}}});
    if (systemInstruction_) {
        body["systemInstruction"] = {{"role", "system"},
                                     {"parts", nlohmann::ordered_json::array({{{"text", *systemInstruction_}}})}};
    }
    // The key travels in a header, never in the URL, so it cannot reach an error text or a log.
    return {"POST",
            baseUrl_ + "/v1beta/" + kModelPath + ":" + method,
            {{"x-goog-api-key", apiKey_}, {"Content-Type", "application/json"}},
            encodeJson(body)};
}

}  // namespace lumarest
