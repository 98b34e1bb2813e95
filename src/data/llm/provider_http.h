#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "domain/ai/ai_exception.h"
#include "domain/ai/llm_provider.h"
#include "platform/bounded_json.h"
#include "platform/http_client.h"
#include "platform/sse_parser.h"

namespace lumarest {

// One JSON answer, streamed event or line of a provider: as long as a streamed
// line may be (SseParser, LineSplitter), nested at most 64 levels.
inline constexpr JsonBounds kProviderJsonBounds{16 * 1024 * 1024, 64};

// A streamed chat answer: the model may think up to two minutes before its
// first piece arrives; after that a silence of 30 s ends it, and its body may
// not pass 32 MiB (a long answer is a few hundred KiB of events).
HttpLimits streamedChatLimits();

// One exchange that must be over within `limit`, with an answer of at most 4 MiB.
HttpLimits exchangeWithin(std::chrono::milliseconds limit);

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

// `text` decoded as a JSON object within kProviderJsonBounds, or
// ProviderAnswerError naming `what`. A part nested too deep is replaced by the
// marker of readJsonMarkingTooDeep, which no reader accepts (see
// tool_call_arguments.h for a tool call's arguments).
nlohmann::ordered_json decodeJsonObject(std::string_view text, const char* what);

// The "error"."message" of a JSON error body, or the body itself.
std::string errorDescriptionOf(const std::string& body);

// `text` with every occurrence of `secret` masked: a service may echo a key in an error body.
std::string withoutSecret(std::string text, std::string_view secret);

// The failures the cloud providers share, for a request to `url`: a
// connection that cannot be made or breaks is noInternet, a passed time limit
// is timeout, an endpoint refused for plain http:// is insecureEndpoint, an
// answer past its bound is unknown. Nothing for any other HttpError.
std::optional<AiException> cloudFailureOf(const HttpError& error, const std::string& url);
// Throws cloudFailureOf(error, url), or `error` unchanged when there is none.
[[noreturn]] void rethrowAsCloudFailure(const HttpError& error, const std::string& url);

}  // namespace lumarest
