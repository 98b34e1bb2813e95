/*
 * Sends a conversation to an Ollama server as one streamed POST and hands each piece of text to
 * the listener as it arrives. Received bytes pass through a LineSplitter into an OllamaLineReader,
 * and either a refusal by the listener or a completed answer stops the transfer. The connection
 * test is a separate short GET under its own limits, which reports an unreachable server through
 * the same connectionFailure() as the chat.
 */
#include "data/llm/local/ollama_provider.h"

#include "data/llm/local/ollama_line_reader.h"
#include "data/llm/provider_http.h"
#include "domain/ai/ai_exception.h"
#include "platform/line_splitter.h"

namespace lumarest {

namespace {

using Json = nlohmann::ordered_json;

// A tool result reaches the model as a user message.
const char* roleOf(ChatRole role) {
    switch (role) {
        case ChatRole::assistant: return "assistant";
        case ChatRole::system: return "system";
        case ChatRole::user:
        case ChatRole::tool: break;
    }
    return "user";
}

}  // namespace

HttpLimits ollamaChatLimits() {
    HttpLimits limits;
    limits.firstByte = std::chrono::seconds(60);
    limits.betweenChunks = std::chrono::seconds(30);
    limits.maxBodyBytes = streamedChatLimits().maxBodyBytes;
    return limits;
}

OllamaProvider::OllamaProvider(std::string baseUrl, std::string model, std::shared_ptr<HttpClient> http,
                               OllamaLimits limits)
    : baseUrl_(std::move(baseUrl)), model_(std::move(model)), http_(std::move(http)), limits_(limits) {}

// Decided on the text of the URL alone: "localhost" or the loopback number anywhere in it selects
// the message for this machine, and any other host counts as the network.
AiException OllamaProvider::connectionFailure() const {
    const bool local = baseUrl_.find("localhost") != std::string::npos || baseUrl_.find("127.0.0.1") != std::string::npos;
    return local ? AiException::ollamaNotDetected(baseUrl_) : AiException::lanUnreachable(baseUrl_);
}

void OllamaProvider::chat(const std::vector<ChatMessage>& conversation, const std::vector<std::shared_ptr<const LlmTool>>&,
                          const PieceListener& onPiece) {
    Json messages = Json::array();
    for (const auto& message : conversation) messages.push_back({{"role", roleOf(message.role)}, {"content", message.content}});
    // Ollama has no key: it may be reached over plain http:// on the local network.
    const HttpRequest request{"POST",
                              baseUrl_ + "/api/chat",
                              {{"Content-Type", "application/json"}},
                              encodeJson({{"model", model_}, {"messages", std::move(messages)}, {"stream", true}}),
                              PlainHttp::anyHost};

    // The status is not examined: an error answer carries no message content, so it ends empty.
    LineSplitter lines;
    OllamaLineReader reader;
    // Returns whether to go on reading. The piece is delivered before complete() is asked, so text
    // on the closing line is not lost, and a line without a piece does not stop the stream.
    auto readLine = [&](std::string_view line) {
        auto piece = reader.read(line);
        return (!piece || onPiece(*piece)) && !reader.complete();
    };
    HttpStreamHandlers handlers;
    handlers.onBody = [&](std::string_view bytes) {
        for (const auto& line : lines.feed(bytes)) {
            if (!readLine(line)) return false;
        }
        return true;
    };
    bool finished = false;
    try {
        http_->send(request, limits_.chat, handlers);
        finished = true;
    } catch (const HttpError& e) {
        if (e.isConnectionFailure()) throw connectionFailure();
        if (e.kind() == HttpError::Kind::timeout) throw AiException::timeout();
        // abortedByCaller is the echo of onBody returning false, an ordinary end here; finished
        // stays false in that case.
        if (e.kind() != HttpError::Kind::abortedByCaller) throw;
    }
    // Only a transfer that ran to its end may have an unterminated last line worth reading. After
    // a stop this is skipped, or a listener that had already refused a piece could be called
    // again.
    if (finished) {
        if (auto last = lines.finish()) readLine(*last);
    }
}

void OllamaProvider::testConnection() {
    HttpResponse response;
    try {
        response = fetch(*http_, {"GET", baseUrl_ + "/api/tags", {}, "", PlainHttp::anyHost}, limits_.test);
    } catch (const HttpError& e) {
        if (e.isConnectionFailure() || e.kind() == HttpError::Kind::timeout) throw connectionFailure();
        throw;
    }
    if (response.head.status != 200) throw connectionFailure();
}

}  // namespace lumarest
