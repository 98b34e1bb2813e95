/*
 * Runs the curl client against a real HTTP server on this machine and checks what its caller sees:
 * status, headers and body, pieces handed over as they arrive, and failures sorted by kind. Server
 * handlers run on other threads than the test, so stalls are staged with waitForRelease and
 * release rather than left to chance. Each such wait ends after 5 s at the latest, and the
 * elapsed-time checks stay below that, which proves the client gave up by itself.
 */
#include "platform/curl_http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>

#include "support/fake_http_server.h"

namespace lumarest {
namespace {

using namespace std::chrono_literals;
using testing::FakeHttpServer;
using testing::respondInChunks;

TEST(CurlHttpClient, SendsTheRequestAndDeliversTheResponseWhateverItsStatus) {
    FakeHttpServer fake;
    fake.server().Post("/echo", [&](const httplib::Request& request, httplib::Response& response) {
        fake.record(request);
        response.status = 201;
        response.set_header("X-Seen", request.get_header_value("X-Token"));
        response.set_content("got " + request.body, "text/plain");
    });
    fake.server().Get("/missing", [&](const httplib::Request& request, httplib::Response& response) {
        fake.record(request);
        response.status = 404;
        response.set_content("no such thing", "text/plain");
    });
    fake.server().Delete("/item", [&](const httplib::Request& request, httplib::Response& response) {
        fake.record(request);
        response.status = 204;
    });
    fake.start();

    struct Case {
        HttpRequest request;
        int status;
        std::string body;
    };
    const std::vector<Case> cases = {
        {{"POST", fake.baseUrl() + "/echo", {{"X-Token", "abc"}, {"Content-Type", "application/json"}}, "{\"a\":1}"},
         201,
         "got {\"a\":1}"},
        {{"GET", fake.baseUrl() + "/missing", {}, ""}, 404, "no such thing"},
        {{"DELETE", fake.baseUrl() + "/item", {}, ""}, 204, ""},
    };
    CurlHttpClient client;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.method + " " + c.request.url);
        // A 404 comes back as an ordinary response; HttpError is kept for exchanges that fail.
        const HttpResponse response = fetch(client, c.request, {});
        EXPECT_EQ(response.head.status, c.status);
        EXPECT_EQ(response.body, c.body);
    }

    const auto received = fake.requests();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].header("X-Token"), "abc");
    // libcurl can add "Expect: 100-continue" to a POST by itself and then wait for the server's
    // go-ahead; this rules that value out.
    EXPECT_EQ(received[0].header("Expect"), "");
    EXPECT_EQ(received[0].body, "{\"a\":1}");
    EXPECT_EQ(received[2].method, "DELETE");
    // The server sets X-Seen and the test asks for x-seen: finding a header must not depend on its
    // case.
    EXPECT_EQ(fetch(client, cases[0].request, {}).head.header("x-seen"), "abc");
}

TEST(CurlHttpClient, HandsOverEachPieceAsItArrivesAfterTheHead) {
    FakeHttpServer fake;
    std::atomic<bool> lastHeldUntilFirstRead{false};
    fake.server().Get("/stream", [&](const httplib::Request&, httplib::Response& response) {
        respondInChunks(response, "text/plain", {"one ", "two ", "three"}, [&](std::size_t i) {
            // The server holds back "three" until the body handler calls release(). A client that
            // gathered the whole body first could not call it, so the wait would run out and the
            // flag would show it.
            if (i == 2) lastHeldUntilFirstRead = fake.waitForRelease(5s);
            return true;
        });
    });
    fake.start();

    std::vector<std::string> events;
    HttpStreamHandlers handlers;
    handlers.onHead = [&](const HttpResponseHead& head) {
        events.push_back("head " + std::to_string(head.status) + " " + head.header("content-type").value_or(""));
        return true;
    };
    handlers.onBody = [&](std::string_view chunk) {
        events.emplace_back(chunk);
        // Called for every piece, though the first call is the one that frees the server.
        fake.release();
        return true;
    };
    CurlHttpClient client;
    const auto head = client.send({"GET", fake.baseUrl() + "/stream", {}, ""}, {}, handlers);

    EXPECT_EQ(head.status, 200);
    EXPECT_TRUE(lastHeldUntilFirstRead) << "the first piece did not reach the handler before the last was sent";
    // The network may join or split pieces, so their number is not fixed: the test asks for the
    // head and at least one piece, then compares only the joined text.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "head 200 text/plain");
    std::string body;
    for (std::size_t i = 1; i < events.size(); ++i) body += events[i];
    EXPECT_EQ(body, "one two three");
}

// Where the exchange fails, and what the caller is told.
struct FailureCase {
    std::string name;
    std::string path;  // on the fake; empty: the URL below is used as it is
    std::string url;
    HttpLimits limits;
    HttpError::Kind kind;
    // Set only for timeouts; the other kinds must report no time limit.
    std::optional<HttpTimeLimit> limit;
};

TEST(CurlHttpClient, ReportsEachFailureByKindWithoutPathQueryOrHeaders) {
    FakeHttpServer fake;
    fake.server().Get("/stall-before-head", [&](const httplib::Request&, httplib::Response& response) {
        fake.waitForRelease(5s);
        response.set_content("late", "text/plain");
    });
    fake.server().Get("/stall-mid-body", [&](const httplib::Request&, httplib::Response& response) {
        respondInChunks(response, "text/plain", {"a", "b"}, [&](std::size_t i) {
            if (i == 1) fake.waitForRelease(5s);
            return true;
        });
    });
    fake.server().Get("/trickle", [&](const httplib::Request&, httplib::Response& response) {
        // 40 pauses of 25 ms make at least 1 s, well past the total of 400 ms, while each gap
        // stays far below the 300 ms allowed between pieces.
        respondInChunks(response, "text/plain", std::vector<std::string>(40, "x"), [](std::size_t) {
            std::this_thread::sleep_for(25ms);
            return true;
        });
    });
    fake.server().Get("/close-mid-body", [](const httplib::Request&, httplib::Response& response) {
        // Returning false for the second piece breaks the response off after "a", so the client
        // sees a body that ends before it is complete.
        respondInChunks(response, "text/plain", {"a", "b"}, [](std::size_t i) { return i < 1; });
    });
    fake.start();
    // The port is expected to have no listener, so the connection is refused at once instead of
    // timing out.
    const std::string nobody = "http://127.0.0.1:" + std::to_string(testing::unusedLoopbackPort());
    // The fake speaks plain HTTP, so the TCP connection succeeds and the TLS handshake is what
    // fails.
    const std::string tlsToPlain = "https://127.0.0.1:" + std::to_string(fake.port());

    // Each of these objects tightens the limit its case must hit and leaves the others at their
    // defaults, so the limit named in the error can be told apart.
    HttpLimits firstByte;
    firstByte.firstByte = 300ms;
    HttpLimits betweenChunks;
    betweenChunks.betweenChunks = 300ms;
    HttpLimits total;
    total.total = 400ms;
    total.betweenChunks = 300ms;  // each gap is far shorter: only the whole exchange is too long
    using Kind = HttpError::Kind;
    const std::vector<FailureCase> cases = {
        {"nobody listening", "", nobody + "/v1/x", {}, Kind::couldNotConnect, std::nullopt},
        {"unknown host", "", "https://no-such-host.invalid/v1/x", {}, Kind::dnsFailure, std::nullopt},
        {"TLS to a plain server", "", tlsToPlain + "/v1/x", {}, Kind::tls, std::nullopt},
        {"stall before head", "/stall-before-head", "", firstByte, Kind::timeout, HttpTimeLimit::firstByte},
        {"stall mid body", "/stall-mid-body", "", betweenChunks, Kind::timeout, HttpTimeLimit::betweenChunks},
        {"slow as a whole", "/trickle", "", total, Kind::timeout, HttpTimeLimit::total},
        {"closed mid body", "/close-mid-body", "", {}, Kind::connectionClosed, std::nullopt},
        {"not a URL", "", "::not a url::", {}, Kind::invalidRequest, std::nullopt},
    };
    CurlHttpClient client;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same marker goes into the query and the Authorization header, so one search of the
        // message covers both. The malformed URL gets it too, since an error about a bad URL is
        // where quoting it would be tempting.
        const std::string url = (c.path.empty() ? c.url : fake.baseUrl() + c.path) + "?key=SECRET-KEY-123";
        const auto started = std::chrono::steady_clock::now();
        try {
            fetch(client, {"GET", url, {{"Authorization", "Bearer SECRET-KEY-123"}}, ""}, c.limits);
            ADD_FAILURE() << "no error";
        } catch (const HttpError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.what();
            EXPECT_EQ(e.timeLimit(), c.limit) << e.what();
            EXPECT_EQ(std::string(e.what()).find("SECRET"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("/v1/x"), std::string::npos) << e.what();
        }
        // The stalled handlers may hold on for 5 s, so finishing within 3 s means the client's own
        // limit ended the wait.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    }
}

TEST(CurlHttpClient, HandlersStopTheTransferByReturningFalseOrThrowing) {
    FakeHttpServer fake;
    fake.server().Get("/stream", [&](const httplib::Request&, httplib::Response& response) {
        respondInChunks(response, "text/plain", {"a", "b", "c"}, [&](std::size_t i) {
            // After "a" the server goes quiet, so a client that noticed the stop only on the next
            // piece would overrun the 2 s allowed below.
            if (i == 1) fake.waitForRelease(5s);
            return true;
        });
    });
    fake.start();
    CurlHttpClient client;
    const HttpRequest request{"GET", fake.baseUrl() + "/stream", {}, ""};

    HttpStreamHandlers stopAtHead;
    stopAtHead.onHead = [](const HttpResponseHead&) { return false; };
    HttpStreamHandlers stopAtFirstPiece;
    stopAtFirstPiece.onBody = [](std::string_view) { return false; };
    // Each object sets one handler and leaves the other empty, which send must accept.
    for (const auto* handlers : {&stopAtHead, &stopAtFirstPiece}) {
        const auto started = std::chrono::steady_clock::now();
        try {
            client.send(request, {}, *handlers);
            ADD_FAILURE() << "no error";
        } catch (const HttpError& e) {
            EXPECT_EQ(e.kind(), HttpError::Kind::abortedByCaller);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, 2s) << "did not stop at once";
    }

    HttpStreamHandlers throwing;
    throwing.onBody = [](std::string_view) -> bool { throw std::out_of_range("bad piece"); };
    // An exception from a handler reaches the caller of send with its own type, unlike a false
    // return, which becomes an HttpError of kind abortedByCaller.
    EXPECT_THROW(client.send(request, {}, throwing), std::out_of_range);
}

TEST(CurlHttpClient, RefusesHeadersThatWouldInjectLinesAndSendsNothing) {
    FakeHttpServer fake;
    fake.server().Get("/x", [&](const httplib::Request& request, httplib::Response& response) {
        fake.record(request);
        response.status = 200;
    });
    fake.start();
    CurlHttpClient client;
    // A CR LF in a value would start a second header line, and a line feed in a name would split
    // it in the same way. An empty name is refused as well.
    for (const HttpHeaders& headers : std::vector<HttpHeaders>{{{"X-Key", "abc\r\nX-Injected: 1"}},
                                                               {{"X-Bad\nName", "v"}},
                                                               {{"", "v"}}}) {
        try {
            fetch(client, {"GET", fake.baseUrl() + "/x", headers, ""}, {});
            ADD_FAILURE() << "no error";
        } catch (const HttpError& e) {
            EXPECT_EQ(e.kind(), HttpError::Kind::invalidRequest);
            // The message must not quote the refused value, since header values can be keys.
            EXPECT_EQ(std::string(e.what()).find("abc"), std::string::npos);
        }
    }
    // The handler records whatever reaches /x, so an empty list shows the refusal came before the
    // request was sent, not after an answer.
    EXPECT_TRUE(fake.requests().empty());
}

}  // namespace
}  // namespace lumarest
