#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/backup/oauth_tokens.h"
#include "data/cloud/url_query.h"
#include "platform/browser_opener.h"
#include "domain/time/clock.h"
#include "platform/http_client.h"

namespace lumarest {

struct OAuthPkceFlowLimits {
    // How long the user has to finish in the browser.
    std::chrono::milliseconds redirectWait = std::chrono::seconds(300);
    // Each token-endpoint request, from start to last byte.
    std::chrono::milliseconds tokenRequest = std::chrono::seconds(30);
    // Its answer: a few tokens, never megabytes.
    std::uint64_t tokenAnswerBytes = HttpLimits::kDefaultMaxBodyBytes;
};

// The OAuth 2.0 authorisation-code flow for installed applications with PKCE
// (S256) and a loopback redirect, plus the refresh of an access token.
// Generic over endpoints, client and scopes. Every failure is a
// BackupStorageException (HttpError other than a connection failure or a
// time-out passes unchanged: a token endpoint over plain http:// to another
// machine is refused before anything is sent, the browser included). Calls block: run them off the UI thread. The
// flow holds no state between calls and may be reused.
class OAuthPkceFlow {
public:
    using Limits = OAuthPkceFlowLimits;

    OAuthPkceFlow(std::shared_ptr<HttpClient> http, BrowserOpener openBrowser, Limits limits = {},
                  std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>());

    // Opens the consent page in the browser, waits for the redirect to the
    // loopback listener and exchanges the code. The listener is closed on
    // every path before this returns or throws.
    OAuthTokens authorize(const std::string& authorizationEndpoint, const std::string& clientId,
                          const std::vector<std::string>& scopes, const std::string& tokenEndpoint,
                          const std::optional<std::string>& clientSecret = std::nullopt);

    // New tokens for `refreshToken`; the answer's refresh token when it has
    // one, otherwise `refreshToken` is kept.
    OAuthTokens refresh(const std::string& clientId, const std::string& refreshToken, const std::string& tokenEndpoint,
                        const std::optional<std::string>& clientSecret = std::nullopt);

private:
    std::string post(const std::string& url, const QueryParameters& form);
    OAuthTokens tokensFrom(const std::string& answer, const std::optional<std::string>& previousRefreshToken);

    std::shared_ptr<HttpClient> http_;
    BrowserOpener openBrowser_;
    Limits limits_;
    std::shared_ptr<const Clock> clock_;
};

}  // namespace lumarest
