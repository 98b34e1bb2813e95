#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "domain/ai/llm_provider.h"
#include "platform/http_client.h"
#include "platform/sse_parser.h"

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

// What a streamed request ended with: the status, and the body of an answer
// that was not 200 (an error description to map).
struct StreamedStatus {
    int status = 0;
    std::string errorBody;
};

// Sends `request` and, when it is answered 200, feeds each server-sent event's
// data to `reader` (read(data) -> pieces, complete()) and the pieces to
// `onPiece`, until the reader is complete or the listener stops.
template <class Reader>
StreamedStatus streamServerSentEvents(HttpClient& http, const HttpRequest& request, const HttpLimits& limits,
                                      Reader& reader, const LlmProvider::PieceListener& onPiece) {
    StreamedStatus outcome;
    SseParser events;
    HttpStreamHandlers handlers;
    handlers.onHead = [&](const HttpResponseHead& head) {
        outcome.status = head.status;
        return true;
    };
    handlers.onBody = [&](std::string_view bytes) {
        if (outcome.status != 200) {
            outcome.errorBody.append(bytes);
            return true;
        }
        for (const auto& event : events.feed(bytes)) {
            for (const auto& piece : reader.read(event.data))
                if (!onPiece(piece)) return false;
            if (reader.complete()) return false;
        }
        return true;
    };
    sendUntilStopped(http, request, limits, handlers);
    return outcome;
}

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
