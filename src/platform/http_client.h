#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumarest {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
};

// Time limits of one exchange; an absent limit does not apply.
struct HttpLimits {
    // Name resolution and connection (TCP and TLS).
    std::optional<std::chrono::milliseconds> connect;
    // The whole exchange, from the start to the last body byte.
    std::optional<std::chrono::milliseconds> total;
    // From the start until the status line and headers have arrived.
    std::optional<std::chrono::milliseconds> firstByte;
    // Silence while the body streams: since the headers or the previous chunk.
    std::optional<std::chrono::milliseconds> betweenChunks;
};

enum class HttpTimeLimit { connect, total, firstByte, betweenChunks };

// Status and headers of the final response (header names in lower case).
struct HttpResponseHead {
    int status = 0;
    HttpHeaders headers;
    std::optional<std::string> header(std::string_view lowerCaseName) const;
};

// How a streamed response is handed over, on the calling thread. Each returns
// false to stop the transfer (send then throws HttpError abortedByCaller); an
// exception thrown by either stops the transfer and reaches send's caller unchanged.
struct HttpStreamHandlers {
    // Once, when status and headers are complete, before any body byte. Optional.
    std::function<bool(const HttpResponseHead&)> onHead;
    // Each piece of the body as it comes off the socket.
    std::function<bool(std::string_view)> onBody;
};

// A transfer that did not complete. what() names the host at most, never a
// path, query or header, so a key can never reach a message or a log.
class HttpError : public std::runtime_error {
public:
    enum class Kind {
        couldNotConnect,   // nobody listening, connection refused, host unreachable
        dnsFailure,        // the host (or proxy) name does not resolve
        timeout,           // see timeLimit()
        connectionClosed,  // the peer closed or reset the connection before the response was complete
        tls,               // handshake or certificate failure
        abortedByCaller,   // a handler returned false
        invalidRequest,    // a URL that cannot be parsed or has an unsupported scheme, a header with a line break
        other,
    };

    HttpError(Kind kind, const std::string& message, std::optional<HttpTimeLimit> limit = std::nullopt)
        : std::runtime_error(message), kind_(kind), limit_(limit) {}
    Kind kind() const { return kind_; }
    // Which limit passed, for a timeout.
    std::optional<HttpTimeLimit> timeLimit() const { return limit_; }
    // Could not connect, did not resolve or lost the connection: the network itself failed.
    bool isConnectionFailure() const {
        return kind_ == Kind::couldNotConnect || kind_ == Kind::dnsFailure || kind_ == Kind::connectionClosed;
    }

private:
    Kind kind_;
    std::optional<HttpTimeLimit> limit_;
};

// Blocking HTTP exchanges; one client may serve several threads at once.
// Redirects are not followed. Responses of any status are delivered, not thrown.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Performs `request`, streaming the response to `handlers`; returns the
    // head once the body is complete. Throws HttpError when the transfer fails.
    virtual HttpResponseHead send(const HttpRequest& request, const HttpLimits& limits,
                                  const HttpStreamHandlers& handlers) = 0;
};

struct HttpResponse {
    HttpResponseHead head;
    std::string body;
};

// send() with the whole body collected.
HttpResponse fetch(HttpClient& client, const HttpRequest& request, const HttpLimits& limits);

}  // namespace lumarest
