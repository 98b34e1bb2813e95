#include "platform/http_client.h"

namespace lumarest {

std::optional<std::string> HttpResponseHead::header(std::string_view lowerCaseName) const {
    for (const auto& [name, value] : headers) {
        if (name == lowerCaseName) return value;
    }
    return std::nullopt;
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
