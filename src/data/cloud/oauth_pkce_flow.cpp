/*
 * Signs a user in through the system browser and renews the tokens later. authorize() opens the
 * consent page while a loopback listener runs, then exchanges the code it receives; refresh()
 * sends a stored refresh token instead. Both build their form with clientForm(), send it through
 * post() and read the answer in tokensFrom(), so errors and expiry are handled alike. The
 * verifier, state and redirect address live only within one authorize() call.
 */
#include "data/cloud/oauth_pkce_flow.h"

#include <nlohmann/json.hpp>

#include "data/cloud/local_date_time.h"
#include "data/cloud/oauth_pkce.h"
#include "data/cloud/oauth_redirect_listener.h"
#include "data/cloud/url_query.h"
#include "domain/failures/backup_storage_exception.h"
#include "platform/bounded_json.h"
#include "platform/http_url.h"

namespace lumarest {

namespace {

// One hour, used only when the answer leaves out "expires_in", which OAuth allows.
constexpr std::int64_t kDefaultExpiresInSeconds = 3600;

std::string joined(const std::vector<std::string>& scopes) {
    std::string out;
    for (const auto& scope : scopes) {
        // OAuth wants scopes separated by single spaces: "a" and "b" give "a b", and an empty list
        // gives "".
        if (!out.empty()) out += ' ';
        out += scope;
    }
    return out;
}

// client_id, then client_secret only when there is one, then `rest`.
QueryParameters clientForm(const std::string& clientId, const std::optional<std::string>& clientSecret,
                           QueryParameters rest) {
    QueryParameters form{{"client_id", clientId}};
    if (clientSecret) form.emplace_back("client_secret", *clientSecret);
    form.insert(form.end(), rest.begin(), rest.end());
    return form;
}

// The raw text of a refused answer names what was wrong, never the tokens it may hold.
[[noreturn]] void refuseAnswer(const std::string& what) {
    throw BackupStorageException::unknown("Respuesta no válida del servidor de tokens: " + what);
}

}  // namespace

OAuthPkceFlow::OAuthPkceFlow(std::shared_ptr<HttpClient> http, BrowserOpener openBrowser, Limits limits,
                             std::shared_ptr<const Clock> clock)
    : http_(std::move(http)), openBrowser_(std::move(openBrowser)), limits_(limits), clock_(std::move(clock)) {}

OAuthTokens OAuthPkceFlow::authorize(const std::string& authorizationEndpoint, const std::string& clientId,
                                     const std::vector<std::string>& scopes, const std::string& tokenEndpoint,
                                     const std::optional<std::string>& clientSecret) {
    // Refused before the user consents in vain: the code and secret would go to this endpoint.
    requireAllowedTransport(tokenEndpoint);
    // The browser address carries only the hash of the verifier. The verifier itself goes out with
    // the code, so the server can check that both requests come from the same client.
    const auto verifier = oauth_pkce::generateCodeVerifier();
    const auto state = oauth_pkce::generateState();
    std::string code;
    std::string redirectUri;
    {
        OAuthRedirectListener listener(state);  // closed when this block is left, whichever way
        // The port is known only once the listener is bound, and it must be listening before the
        // browser opens, or a quick redirect would find nobody there.
        redirectUri = listener.redirectUri();
        // "offline" with "consent" asks Google for a refresh token even if the user has agreed
        // before; the tokensFrom() call below refuses an answer without one.
        const auto url = withQuery(authorizationEndpoint, {{"client_id", clientId},
                                                           {"redirect_uri", redirectUri},
                                                           {"response_type", "code"},
                                                           {"scope", joined(scopes)},
                                                           {"code_challenge", oauth_pkce::codeChallengeFor(verifier)},
                                                           {"code_challenge_method", "S256"},
                                                           {"access_type", "offline"},
                                                           {"prompt", "consent"},
                                                           // Not in the minimal flow: binds the redirect to this
                                                           // request, so another page cannot feed us a code.
                                                           {"state", state}});
        if (!openBrowser_(url)) throw BackupStorageException::unknown("No se pudo abrir el navegador del sistema.");
        code = listener.waitForCode(limits_.redirectWait);
    }
    // The server compares this redirect_uri with the one in the consent address, so the same
    // string is kept from the block above.
    const auto answer = post(tokenEndpoint, clientForm(clientId, clientSecret,
                                                       {{"grant_type", "authorization_code"},
                                                        {"code", code},
                                                        {"redirect_uri", redirectUri},
                                                        {"code_verifier", verifier}}));
    return tokensFrom(answer, std::nullopt);
}

OAuthTokens OAuthPkceFlow::refresh(const std::string& clientId, const std::string& refreshToken,
                                   const std::string& tokenEndpoint, const std::optional<std::string>& clientSecret) {
    const auto answer = post(tokenEndpoint, clientForm(clientId, clientSecret,
                                                       {{"grant_type", "refresh_token"}, {"refresh_token", refreshToken}}));
    // A server may omit the refresh token when the old one stays in use, so the old one is passed
    // as the fallback.
    return tokensFrom(answer, refreshToken);
}

std::string OAuthPkceFlow::post(const std::string& url, const QueryParameters& form) {
    const HttpRequest request{
        "POST", url, {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "application/json"}},
        encodeQuery(form)};
    HttpLimits limits;
    limits.total = limits_.tokenRequest;
    limits.maxBodyBytes = limits_.tokenAnswerBytes;
    HttpResponse response;
    try {
        response = fetch(*http_, request, limits);
    } catch (const HttpError& e) {
        // Lets callers tell a network problem from a refusal; other HttpErrors pass through
        // unchanged.
        if (e.isConnectionFailure() || e.kind() == HttpError::Kind::timeout) throw BackupStorageException::networkError();
        throw;
    }
    const int status = response.head.status;
    // Token servers answer 400 for an expired or revoked grant ("invalid_grant") and 401 for a
    // client they reject. Both are reported as an expired sign-in, not as an unknown error.
    if (status == 400 || status == 401) throw BackupStorageException::authenticationExpired();
    if (status != 200) throw BackupStorageException::unknown(response.body);
    return response.body;
}

OAuthTokens OAuthPkceFlow::tokensFrom(const std::string& answer, const std::optional<std::string>& previousRefreshToken) {
    nlohmann::json json;
    try {
        json = readBoundedJson<nlohmann::json>(answer);
    } catch (const JsonBoundsExceeded& e) {
        refuseAnswer(e.what());
    }
    if (!json.is_object()) refuseAnswer("no es un objeto JSON");
    const auto access = json.find("access_token");
    if (access == json.end() || !access->is_string()) refuseAnswer("falta «access_token»");
    const auto refresh = json.find("refresh_token");
    std::string refreshToken;
    // A missing or non-string value falls back to the previous token. A first sign-in has none,
    // and without one the access could not be renewed, so the answer is refused.
    if (refresh != json.end() && refresh->is_string()) {
        refreshToken = refresh->get<std::string>();
    } else if (previousRefreshToken) {
        refreshToken = *previousRefreshToken;
    } else {
        refuseAnswer("falta «refresh_token»");
    }
    std::int64_t expiresIn = kDefaultExpiresInSeconds;
    // Only an absent field gets the default: a null or the text "3600" is present but not an
    // integer, so it is refused.
    if (const auto given = json.find("expires_in"); given != json.end()) {
        if (!given->is_number_integer()) refuseAnswer("«expires_in» no es un número entero");
        expiresIn = given->get<std::int64_t>();
    }
    // Counted from the moment the answer is read: at 10:00:00 local time, 3600 gives an expiry of
    // 11:00:00.
    return {access->get<std::string>(), std::move(refreshToken),
            localDateTimeOf(clock_->now()) + std::chrono::seconds(expiresIn)};
}

}  // namespace lumarest
