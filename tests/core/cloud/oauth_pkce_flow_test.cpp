/*
 * Drives OAuthPkceFlow end to end against loopback servers: a fake Google that gives consent and
 * issues tokens, and a test browser that follows redirects or merely records the URL it was asked
 * to open. A sign-in passes from the opener to the consent page, back to the flow's own listener,
 * and then to the token endpoint over a real HTTP client. The tests read the requests the fake
 * recorded and the pages the browser received, so both ends of the exchange are compared. Several
 * also check that the listener's port is closed once authorize() has returned or thrown. A fixed
 * clock makes the expiry times exact.
 */
#include "data/cloud/oauth_pkce_flow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <regex>
#include <sstream>

#include "core/cloud/cloud_test_support.h"
#include "data/cloud/local_date_time.h"
#include "data/cloud/oauth_pkce.h"
#include "platform/curl_http_client.h"
#include "support/fake_google_server.h"

namespace lumarest {
namespace {

using namespace std::chrono_literals;
using testing::acceptsConnections;
using testing::expectStorageFailure;
using testing::FakeGoogleServer;
using testing::FakeHttpServer;
using testing::formOf;
using testing::namesOf;
using testing::portOf;
using testing::queryOf;
using testing::TestBrowser;
using testing::valueOf;
using Endpoint = FakeGoogleServer::Endpoint;

// Both pages are compared byte for byte with what the listener serves, accents and dashes
// included, so a change of wording in the flow must be repeated here.
const std::string kSuccessPage =
    "<html><body><p><strong>Lumarest:</strong> autenticación completa. Vuelve a la aplicación — ya puedes cerrar "
    "esta ventana.</p></body></html>";
const std::string kFailurePage =
    "<html><body><p><strong>Lumarest:</strong> la autenticación falló. Vuelve a la aplicación e intenta de nuevo — "
    "ya puedes cerrar esta ventana.</p></body></html>";
const std::string kHtml = "text/html; charset=utf-8";
const std::vector<std::string> kScopes = {"https://www.googleapis.com/auth/drive.appdata", "openid"};
// 2025-03-14 09:00 UTC. Token expiry is computed from this instant, so it can be tested for
// equality instead of within a tolerance.
const Instant kNow = Instant(std::chrono::sys_days(std::chrono::year(2025) / 3 / 14).time_since_epoch() + 9h);

// Picks the token calls out of everything the fake recorded, in the order they arrived. Consent
// requests share the same log, so a plain count of requests would not show how many exchanges took
// place.
std::vector<testing::ReceivedRequest> tokenRequests(const FakeGoogleServer& google) {
    std::vector<testing::ReceivedRequest> found;
    for (const auto& request : google.requests())
        if (request.path == "/token") found.push_back(request);
    return found;
}

// Each test gets its own fake server, browser and HTTP client. Tests that need a fresh request log
// or a different client secret for each case build a local FakeGoogleServer instead of using the
// member.
class OAuthPkceFlowTest : public ::testing::Test {
protected:
    // The first limit bounds the wait for the browser's redirect, the second bounds a token
    // request. Tests shorten just the one they want to run out: {300ms, 2s} for a missing
    // redirect, {5s, 300ms} for a stalled token endpoint.
    OAuthPkceFlow makeFlow(BrowserOpener opener, OAuthPkceFlow::Limits limits = {5s, 2s}) {
        return OAuthPkceFlow(http, std::move(opener), limits, std::make_shared<FixedClock>(kNow));
    }
    // An empty secret in the server's configuration is passed as nullopt, which is what keeps
    // client_secret out of the token form altogether instead of sending it empty.
    OAuthTokens authorizeWith(OAuthPkceFlow& flow, const FakeGoogleServer& server) {
        const auto config = server.config();
        return flow.authorize(server.authorizationEndpoint(), server.clientId(), kScopes, server.tokenEndpoint(),
                              config.clientSecret.empty() ? std::nullopt : std::optional(config.clientSecret));
    }
    // authorize() on its own thread with a browser that only records the URL.
    std::future<OAuthTokens> authorizeInBackground(OAuthPkceFlow::Limits limits = {5s, 2s}) {
        // The flow is kept in a member because the background thread goes on using it after this
        // method returns. A second call in the same test would replace a flow that may still be
        // running, so call it once and let the future finish first.
        flow_ = std::make_unique<OAuthPkceFlow>(makeFlow(browser.recordingOpener(), limits));
        return std::async(std::launch::async, [this] { return authorizeWith(*flow_, google); });
    }
    std::string listenerUrl(const std::string& authorizationUrl, const std::string& pathAndQuery) {
        return "http://127.0.0.1:" + std::to_string(portOf(valueOf(queryOf(authorizationUrl), "redirect_uri"))) +
               pathAndQuery;
    }

    FakeGoogleServer google;
    TestBrowser browser;
    std::shared_ptr<HttpClient> http = std::make_shared<CurlHttpClient>();
    std::unique_ptr<OAuthPkceFlow> flow_;
};

TEST(OAuthPkce, ChallengeOfTheRfc7636ExampleAndFreshUrlSafeVerifiers) {
    EXPECT_EQ(oauth_pkce::codeChallengeFor("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    // The Base64url alphabet without padding. Values made of these characters can go into a query
    // or a form without being escaped.
    const std::regex urlSafe("[A-Za-z0-9_-]+");
    const auto verifier = oauth_pkce::generateCodeVerifier();
    // RFC 7636 allows verifiers of 43 to 128 characters, so 86 is within range.
    EXPECT_EQ(verifier.size(), 86u);
    EXPECT_TRUE(std::regex_match(verifier, urlSafe)) << verifier;
    EXPECT_NE(verifier, oauth_pkce::generateCodeVerifier());
    // An S256 challenge is a SHA-256 digest: 32 bytes become 43 Base64url characters once the
    // padding is dropped, whatever the length of the verifier.
    EXPECT_EQ(oauth_pkce::codeChallengeFor(verifier).size(), 43u);
    const auto state = oauth_pkce::generateState();
    EXPECT_TRUE(std::regex_match(state, urlSafe)) << state;
    EXPECT_GE(state.size(), 43u);
    EXPECT_NE(state, oauth_pkce::generateState());
}

TEST_F(OAuthPkceFlowTest, SignsInThroughTheBrowserAndExchangesTheCodeWithAndWithoutClientSecret) {
    // The expected names are compared as an ordered list, so a missing, extra or moved form field
    // fails the case. That is how the run without a secret proves that client_secret is absent.
    struct Case {
        std::optional<std::string> secret;
        std::vector<std::string> formFields;
    };
    const std::vector<Case> cases = {
        {std::nullopt, {"client_id", "grant_type", "code", "redirect_uri", "code_verifier"}},
        {"GOCSPX-fake-secret", {"client_id", "client_secret", "grant_type", "code", "redirect_uri", "code_verifier"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secret.value_or("no secret"));
        // A new server and browser for each case, so that front() below is this case's consent
        // request and the counts of exchanges and pages start from zero.
        FakeGoogleServer server("42-app.apps.googleusercontent.com", c.secret);
        TestBrowser consentingBrowser;
        auto flow = makeFlow(consentingBrowser.opener());
        const auto tokens = authorizeWith(flow, server);

        EXPECT_TRUE(server.acceptsAccessToken(tokens.accessToken));
        EXPECT_FALSE(tokens.refreshToken.empty());
        EXPECT_EQ(tokens.expiresAt, localDateTimeOf(kNow) + 3599s);  // the fake's expires_in

        const auto consent = server.requests().front();
        ASSERT_EQ(consent.path, "/o/oauth2/v2/auth");
        const auto query = queryOf(consent.target);
        EXPECT_EQ(namesOf(query),
                  (std::vector<std::string>{"client_id", "redirect_uri", "response_type", "scope", "code_challenge",
                                            "code_challenge_method", "access_type", "prompt", "state"}));
        EXPECT_EQ(valueOf(query, "client_id"), "42-app.apps.googleusercontent.com");
        // The pattern refuses a port that starts with 0, so the URL has to carry the port the
        // listener really got and not a placeholder 0.
        EXPECT_TRUE(std::regex_match(valueOf(query, "redirect_uri"), std::regex("http://localhost:[1-9][0-9]*")));
        EXPECT_EQ(valueOf(query, "response_type"), "code");
        EXPECT_EQ(valueOf(query, "scope"), "https://www.googleapis.com/auth/drive.appdata openid");
        EXPECT_EQ(valueOf(query, "code_challenge_method"), "S256");
        EXPECT_EQ(valueOf(query, "access_type"), "offline");
        EXPECT_EQ(valueOf(query, "prompt"), "consent");

        const auto exchanges = tokenRequests(server);
        ASSERT_EQ(exchanges.size(), 1u);
        EXPECT_EQ(exchanges[0].header("Content-Type"), "application/x-www-form-urlencoded");
        const auto form = formOf(exchanges[0].body);
        EXPECT_EQ(namesOf(form), c.formFields);
        // The token request has to repeat the redirect_uri of the consent request exactly, as
        // OAuth requires when that parameter was sent.
        EXPECT_EQ(valueOf(form, "redirect_uri"), valueOf(query, "redirect_uri"));
        // Hashing the verifier sent in the exchange must give the challenge sent with the consent
        // request. This ties the two requests to one sign-in without knowing the random verifier
        // in advance.
        EXPECT_EQ(oauth_pkce::codeChallengeFor(valueOf(form, "code_verifier")), valueOf(query, "code_challenge"));
        if (c.secret) {
            EXPECT_EQ(valueOf(form, "client_secret"), *c.secret);
        }

        const auto pages = consentingBrowser.pages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].status, 200);
        EXPECT_EQ(pages[0].contentType, kHtml);
        EXPECT_EQ(pages[0].body, kSuccessPage);
        // authorize() has already returned here, so the listener must have been closed by then and
        // not at some later moment when the flow object is destroyed.
        EXPECT_FALSE(acceptsConnections(portOf(valueOf(query, "redirect_uri")))) << "the listener is still open";
    }
}

TEST_F(OAuthPkceFlowTest, OnlyARedirectCarryingOurStateEndsTheWait) {
    auto pending = authorizeInBackground();
    const auto url = browser.waitForOpenedUrl();
    const auto state = valueOf(queryOf(url), "state");

    struct Visit {
        std::string pathAndQuery;
        std::string page;
    };
    // None of these may end the wait. A request with neither code nor error gets the success page,
    // while a code or an error without the right state gets the failure page. The wrong states end
    // with the real one, so a comparison by suffix or substring would wrongly accept them. The
    // state is URL-safe and can be appended unescaped.
    const std::vector<Visit> ignored = {
        {"/favicon.ico", kSuccessPage},
        {"/?code=forged", kFailurePage},
        {"/?code=forged&state=not-" + state, kFailurePage},
        {"/?error=access_denied", kFailurePage},
        {"/?error=access_denied&state=not-" + state, kFailurePage},
    };
    for (const auto& visit : ignored) {
        SCOPED_TRACE(visit.pathAndQuery);
        const auto page = browser.visit(listenerUrl(url, visit.pathAndQuery));
        EXPECT_EQ(page.status, 200);
        EXPECT_EQ(page.contentType, kHtml);
        EXPECT_EQ(page.body, visit.page);
        // Still pending after 50 ms means the visit neither completed nor failed the sign-in. The
        // five waits add up to about 250 ms, well inside the 5 s redirect limit.
        EXPECT_EQ(pending.wait_for(50ms), std::future_status::timeout) << "the wait ended";
    }

    // The user consents twice in a row: only the first code is exchanged.
    const auto first = browser.consent(url);
    const auto second = browser.consent(url);
    EXPECT_EQ(browser.visit(first).body, kSuccessPage);
    try {
        browser.visit(second);  // the listener may already be gone
    } catch (const std::runtime_error&) {
    }
    const auto tokens = pending.get();
    EXPECT_TRUE(google.acceptsAccessToken(tokens.accessToken));
    const auto exchanges = tokenRequests(google);
    ASSERT_EQ(exchanges.size(), 1u);
    // Counting one exchange is not enough: the code in it must also be the one from the redirect
    // that was visited first.
    EXPECT_EQ(valueOf(formOf(exchanges[0].body), "code"), valueOf(queryOf(first), "code"));
}

TEST_F(OAuthPkceFlowTest, ARefusalInTheBrowserShowsTheFailurePageAndRequiresSignIn) {
    // Must be set before authorizeWith(), which runs the whole consent step through the opener.
    google.refuseConsent();
    auto flow = makeFlow(browser.opener());
    expectStorageFailure([&] { authorizeWith(flow, google); }, BackupStorageException::authenticationRequired());
    const auto pages = browser.pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].body, kFailurePage);
    EXPECT_EQ(pages[0].contentType, kHtml);
    // A refusal ends the flow before the token endpoint is contacted, as there is no code to
    // exchange.
    EXPECT_TRUE(tokenRequests(google).empty());
}

TEST_F(OAuthPkceFlowTest, WithoutARedirectInTimeSignInIsRequiredAndThePortIsReleased) {
    // The recording opener never follows the URL, so no redirect can arrive and the 300 ms limit
    // has to end the wait.
    auto flow = makeFlow(browser.recordingOpener(), {300ms, 2s});
    const auto started = std::chrono::steady_clock::now();
    expectStorageFailure([&] { authorizeWith(flow, google); }, BackupStorageException::authenticationRequired());
    // The 3 s bound lies below the default 5 s redirect limit, so the test would also fail if the
    // limit passed in were ignored.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    const auto redirectUri = valueOf(queryOf(browser.waitForOpenedUrl()), "redirect_uri");
    EXPECT_FALSE(acceptsConnections(portOf(redirectUri)));
}

TEST_F(OAuthPkceFlowTest, ABrowserThatCannotBeOpenedFailsAtOnceAndReleasesThePort) {
    std::string opened;
    // Returning false reports that no browser could be started. The URL is captured first because
    // it is the one place the test can learn the listener's port, which is already chosen when the
    // opener is called.
    auto flow = makeFlow([&](const std::string& url) {
        opened = url;
        return false;
    });
    expectStorageFailure([&] { authorizeWith(flow, google); },
                         BackupStorageException::unknown("No se pudo abrir el navegador del sistema."));
    EXPECT_FALSE(acceptsConnections(portOf(valueOf(queryOf(opened), "redirect_uri"))));
}

// Listening sockets on `port`, as /proc/net/tcp and tcp6 show them ("0100007F" is 127.0.0.1).
std::vector<std::string> listeningAddresses(int port) {
    std::vector<std::string> found;
    char portHex[8];
    // The kernel tables print ports as four uppercase hex digits, so 8080 must be written "1F90"
    // to match. Four digits and the terminator fit the buffer for any valid port.
    std::snprintf(portHex, sizeof portHex, "%04X", port);
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line);  // header
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state;
            fields >> slot >> local >> remote >> state;
            const auto colon = local.find(':');
            // State 0A is LISTEN. Connections that are open or winding down on the same port have
            // other states and are not counted. A local field such as "0100007F:1F90" is split at
            // the colon into address and port.
            if (state == "0A" && local.substr(colon + 1) == portHex) found.push_back(local.substr(0, colon));
        }
    }
    return found;
}

TEST_F(OAuthPkceFlowTest, TheListenerIsBoundToTheIpv4LoopbackAddressOnly) {
    auto pending = authorizeInBackground();
    const auto url = browser.waitForOpenedUrl();
    const int port = portOf(valueOf(queryOf(url), "redirect_uri"));
    // Exactly one entry is expected: a socket on all interfaces would show 00000000, and an IPv6
    // one would add a longer address from tcp6.
    EXPECT_EQ(listeningAddresses(port), std::vector<std::string>{"0100007F"});
    // Completes the sign-in so that authorize() returns on its thread. pending.get() waits for
    // that, which makes the check for a closed listener free of races.
    browser.visit(browser.consent(url));
    pending.get();
    EXPECT_TRUE(listeningAddresses(port).empty());
}

TEST_F(OAuthPkceFlowTest, TokenEndpointFailuresMapToStorageFailures) {
    struct Case {
        const char* name;
        std::function<void(FakeGoogleServer&)> breakIt;
        BackupStorageException expected;
    };
    // A 400 or 401 means the grant is no longer good, another status is reported as unknown with
    // the response body as its message, and a timeout counts as a network error. The last case
    // leaves the server working: it rejects the token "1//unknown" by itself.
    const std::vector<Case> cases = {
        {"400", [](FakeGoogleServer& g) { g.failWith(Endpoint::token, 400); },
         BackupStorageException::authenticationExpired()},
        {"401", [](FakeGoogleServer& g) { g.failWith(Endpoint::token, 401); },
         BackupStorageException::authenticationExpired()},
        {"500", [](FakeGoogleServer& g) { g.failWith(Endpoint::token, 500); },
         BackupStorageException::unknown(R"({"error":"internal_failure"})")},
        {"stalled", [](FakeGoogleServer& g) { g.stall(Endpoint::token); }, BackupStorageException::networkError()},
        {"refresh token unknown", [](FakeGoogleServer&) {}, BackupStorageException::authenticationExpired()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeGoogleServer server;
        c.breakIt(server);
        // The 300 ms token limit is what ends the stalled case. The 3 s bound below leaves room
        // for a slow machine.
        auto flow = makeFlow(browser.opener(), {5s, 300ms});
        const auto started = std::chrono::steady_clock::now();
        expectStorageFailure([&] { flow.refresh(server.clientId(), "1//unknown", server.tokenEndpoint()); },
                             c.expected);
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    }

    auto flow = makeFlow(browser.opener());
    // Nothing listens on this port, so the connection itself fails. It has to give the same
    // networkError as a server that accepts the request and never answers.
    const auto unreachable = "http://127.0.0.1:" + std::to_string(testing::unusedLoopbackPort()) + "/token";
    expectStorageFailure([&] { flow.refresh("client", "1//r", unreachable); }, BackupStorageException::networkError());
}

TEST_F(OAuthPkceFlowTest, TheCodeExchangeFailsLikeAnyTokenRequestAndLeavesNoListener) {
    google.failWith(Endpoint::token, 400);
    auto flow = makeFlow(browser.opener());
    expectStorageFailure([&] { authorizeWith(flow, google); }, BackupStorageException::authenticationExpired());
    // The page answers the redirect and not the exchange, so the browser shows success even though
    // the token request then fails with a 400.
    EXPECT_EQ(browser.pages().at(0).body, kSuccessPage);
}

TEST_F(OAuthPkceFlowTest, ExpiryDefaultsToAnHourAndARefreshKeepsTheRefreshTokenGoogleDoesNotResend) {
    // With nullopt the fake leaves expires_in out of its answer, and the flow must then assume
    // 3600 seconds.
    google.setExpiresIn(std::nullopt);
    auto flow = makeFlow(browser.opener());
    const auto signedIn = authorizeWith(flow, google);
    EXPECT_EQ(signedIn.expiresAt, localDateTimeOf(kNow) + 3600s);

    google.setExpiresIn(120);
    const auto refreshed = flow.refresh(google.clientId(), signedIn.refreshToken, google.tokenEndpoint());
    EXPECT_TRUE(google.acceptsAccessToken(refreshed.accessToken));
    EXPECT_NE(refreshed.accessToken, signedIn.accessToken);
    // The answer to a refresh brings no new refresh token, so the flow has to hand back the one it
    // was given. Otherwise a caller that stores the result would lose the ability to refresh
    // again.
    EXPECT_EQ(refreshed.refreshToken, signedIn.refreshToken);
    EXPECT_EQ(refreshed.expiresAt, localDateTimeOf(kNow) + 120s);
    // The sign-in made the first token request, so the refresh is the last one in the log.
    const auto form = formOf(tokenRequests(google).back().body);
    EXPECT_EQ(namesOf(form), (std::vector<std::string>{"client_id", "grant_type", "refresh_token"}));
    EXPECT_EQ(valueOf(form, "grant_type"), "refresh_token");
}

// A token endpoint that answers 200 with `body`, whatever it is asked.
class ScriptedTokenEndpoint {
public:
    // The route is registered before the server starts. The handler captures this, so the object
    // must stay where it was constructed while the server runs.
    explicit ScriptedTokenEndpoint(std::string body) : body_(std::move(body)) {
        fake_.server().Post("/token", [this](const httplib::Request& request, httplib::Response& response) {
            fake_.record(request);
            response.set_content(body_, "application/json");
        });
        fake_.start();
    }
    std::string url() const { return fake_.baseUrl() + "/token"; }

private:
    FakeHttpServer fake_;
    std::string body_;
};

TEST_F(OAuthPkceFlowTest, ATokenAnswerWithoutTheNeededMembersIsUnknownAndNeverQuotesTheTokens) {
    struct Case {
        const char* body;
        bool exchange;  // the code exchange needs a refresh token, a refresh does not
    };
    // In order: not JSON, JSON that is not an object, no access token, an expires_in that is not a
    // number, and no refresh token. The last answer is incomplete just for a code exchange, so it
    // is the one that runs through authorize().
    const std::vector<Case> cases = {
        {"<html>oops</html>", false},
        {R"(["secret-access"])", false},
        {R"({"refresh_token":"secret-refresh"})", false},
        {R"({"access_token":"secret-access","expires_in":"soon"})", false},
        {R"({"access_token":"secret-access"})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        ScriptedTokenEndpoint endpoint(c.body);
        auto flow = makeFlow(browser.opener());
        try {
            if (c.exchange) {
                // Consent still comes from the fake Google, so a real redirect delivers a code.
                // Only the exchange is sent to the scripted endpoint.
                flow.authorize(google.authorizationEndpoint(), google.clientId(), kScopes, endpoint.url());
            } else {
                flow.refresh("client", "1//r", endpoint.url());
            }
            ADD_FAILURE() << "accepted";
        } catch (const BackupStorageException& e) {
            EXPECT_EQ(e.kind(), BackupStorageException::Case::unknown);
            // The tokens in the bodies start with "secret-", so one search of the error text finds
            // a leak of either kind.
            EXPECT_EQ(e.describe().find("secret-"), std::string::npos) << e.describe();
        }
    }
}

}  // namespace
}  // namespace lumarest
