/*
 * Enforces transport and body-size rules around whatever client does the exchange. send() checks
 * the URL first, then wraps the caller's handlers so that sizes are measured before anything is
 * passed on, and hands the wrapped pair to the virtual transfer(). fetch() is send() with a
 * handler that collects the body.
 */
#include "platform/http_client.h"

#include <charconv>

#include "platform/http_url.h"
#include "platform/size_text.h"

namespace lumarest {

namespace {

HttpError tooLarge(const std::string& url, std::uint64_t maxBodyBytes) {
    return HttpError(HttpError::Kind::responseTooLarge, "La respuesta de " + originOf(url) +
                                                            " supera el tamaño admitido (" + sizeText(maxBodyBytes) +
                                                            "); no se leyó entera.");
}

}  // namespace

std::optional<std::string> HttpResponseHead::header(std::string_view lowerCaseName) const {
    for (const auto& [name, value] : headers) {
        // Case matters here, and the first of several equal names wins.
        if (name == lowerCaseName) return value;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> HttpResponseHead::contentLength() const {
    const auto text = header("content-length");
    if (!text) return std::nullopt;
    std::uint64_t length = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), length);
    // "12a" stops at the a and an overflowing number sets error; both count as no length.
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return length;
}

HttpResponseHead HttpClient::send(const HttpRequest& request, const HttpLimits& limits,
                                  const HttpStreamHandlers& handlers) {
    requireAllowedTransport(request.url, request.plainHttp);
    std::uint64_t received = 0;
    HttpStreamHandlers bounded;
    bounded.onHead = [&](const HttpResponseHead& head) {
        // A HEAD answer may announce the length of a body it does not carry.
        const auto announced = request.method == "HEAD" ? std::nullopt : head.contentLength();
        if (announced && *announced > limits.maxBodyBytes) throw tooLarge(request.url, limits.maxBodyBytes);
        return !handlers.onHead || handlers.onHead(head);
    };
    bounded.onBody = [&](std::string_view piece) {
        // Covers bodies with no announced length. Counting before the hand-over means the piece
        // that crosses the bound never reaches the caller; a body of exactly maxBodyBytes passes.
        received += piece.size();
        if (received > limits.maxBodyBytes) throw tooLarge(request.url, limits.maxBodyBytes);
        return !handlers.onBody || handlers.onBody(piece);
    };
    return transfer(request, limits, bounded);
}

HttpResponse fetch(HttpClient& client, const HttpRequest& request, const HttpLimits& limits) {
    HttpResponse response;
    HttpStreamHandlers handlers;
    handlers.onBody = [&response](std::string_view chunk) {
        response.body.append(chunk);
        return true;
    };
    response.head = client.send(request, limits, handlers);
    return response;
}

}  // namespace lumarest
