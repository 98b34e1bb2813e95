#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumarest {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// Where a request may go over plain http://. Requests carry API keys and
// tokens unless they say otherwise, so by default plain http:// reaches only
// this machine (127.0.0.0/8, ::1, localhost) and everything else needs https://.
enum class PlainHttp { loopbackOnly, anyHost };

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
    // anyHost only for a request that carries no secret (an Ollama server on the local network).
    PlainHttp plainHttp = PlainHttp::loopbackOnly;
};

// The limits of one exchange. The defaults bound every request; callers
// widen or narrow them for what they expect. An absent time limit does not apply.
struct HttpLimits {
    static constexpr std::uint64_t kDefaultMaxBodyBytes = 4 * 1024 * 1024;

    // Name resolution and connection (TCP and TLS).
    std::optional<std::chrono::milliseconds> connect = std::chrono::seconds(30);
    // The whole exchange, from the start to the last body byte.
    std::optional<std::chrono::milliseconds> total;
    // From the request sent until the status line and headers have arrived.
    std::optional<std::chrono::milliseconds> firstByte = std::chrono::seconds(30);
    // From the request sent until the first body byte: a model that thinks
    // before it answers. When set, it replaces betweenChunks for that first wait.
    std::optional<std::chrono::milliseconds> firstBodyByte;
    // Silence while the request body is sent, and while the response body
    // streams (since the headers or the previous chunk).
    std::optional<std::chrono::milliseconds> betweenChunks = std::chrono::seconds(30);
    // The response body, whatever its status: a longer one is refused, before
    // any of it when its Content-Length says so.
    std::uint64_t maxBodyBytes = kDefaultMaxBodyBytes;
};

enum class HttpTimeLimit { connect, total, firstByte, firstBodyByte, betweenChunks };

// Status and headers of the final response (header names in lower case).
struct HttpResponseHead {
    int status = 0;
    HttpHeaders headers;
    std::optional<std::string> header(std::string_view lowerCaseName) const;
    // The Content-Length header's number; nothing when absent or not a number.
    std::optional<std::uint64_t> contentLength() const;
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
        insecureTransport, // plain http:// to another machine for a request that may carry a secret; nothing was sent
        responseTooLarge,  // the body is longer than maxBodyBytes; the rest was not read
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
    // head once the body is complete. Throws HttpError when the transfer fails,
    // when `request` may not go where it points (nothing is sent then), or when
    // the body passes limits.maxBodyBytes.
    HttpResponseHead send(const HttpRequest& request, const HttpLimits& limits, const HttpStreamHandlers& handlers);

protected:
    // The exchange itself, under the time limits of `limits`.
    virtual HttpResponseHead transfer(const HttpRequest& request, const HttpLimits& limits,
                                      const HttpStreamHandlers& handlers) = 0;
};

struct HttpResponse {
    HttpResponseHead head;
    std::string body;
};

// send() with the whole body collected.
HttpResponse fetch(HttpClient& client, const HttpRequest& request, const HttpLimits& limits);

}  // namespace lumarest
