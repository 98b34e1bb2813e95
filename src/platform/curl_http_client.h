#pragma once

#include "platform/http_client.h"

namespace lumarest {

// HttpClient over libcurl. The usual proxy environment variables (http_proxy,
// https_proxy, no_proxy) apply. Nothing is ever logged (no verbose mode).
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();

protected:
    HttpResponseHead transfer(const HttpRequest& request, const HttpLimits& limits,
                              const HttpStreamHandlers& handlers) override;
};

}  // namespace lumarest
