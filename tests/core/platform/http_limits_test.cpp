// What HttpClient bounds for every caller: where a request may go, how long
// its answer may keep the caller waiting, and how large it may be.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/curl_http_client.h"
#include "platform/http_url.h"
#include "support/fake_http_server.h"
#include "support/http_error_of.h"

namespace lumarest {
namespace {

using namespace std::chrono_literals;
using testing::FakeHttpServer;
using testing::httpErrorOf;
using testing::respondInChunks;

TEST(HttpTransportRule, SecretsGoOverHttpsOrToThisMachineOnly) {
    using Kind = HttpError::Kind;
    const struct {
        std::string url;
        // anyHost relaxes only the host: ftp and file URLs are still refused, and as
        // invalidRequest rather than insecureTransport. A URL without a scheme gets the same kind.
        PlainHttp plainHttp;
        std::optional<Kind> refused;
    } cases[] = {
        {"https://api.openai.com/v1/models", PlainHttp::loopbackOnly, std::nullopt},
        {"HTTPS://oauth2.googleapis.com/token", PlainHttp::loopbackOnly, std::nullopt},
        {"http://127.0.0.1:8080/v1", PlainHttp::loopbackOnly, std::nullopt},
        {"http://127.45.6.7/v1", PlainHttp::loopbackOnly, std::nullopt},
        {"http://localhost:11434", PlainHttp::loopbackOnly, std::nullopt},
        {"http://LocalHost/x", PlainHttp::loopbackOnly, std::nullopt},
        {"http://[::1]:9000/x", PlainHttp::loopbackOnly, std::nullopt},
        {"http://192.168.1.20:8000/v1", PlainHttp::loopbackOnly, Kind::insecureTransport},
        {"http://api.anthropic.com", PlainHttp::loopbackOnly, Kind::insecureTransport},
        {"http://127.0.0.1.example.com/x", PlainHttp::loopbackOnly, Kind::insecureTransport},
        {"http://localhost.example.com/x", PlainHttp::loopbackOnly, Kind::insecureTransport},
        {"http://128.0.0.1/x", PlainHttp::loopbackOnly, Kind::insecureTransport},
        {"http://[::2]/x", PlainHttp::loopbackOnly, Kind::insecureTransport},
        {"http://user@192.168.1.20/x", PlainHttp::loopbackOnly, Kind::insecureTransport},
        {"http://192.168.1.20:11434", PlainHttp::anyHost, std::nullopt},
        {"ftp://127.0.0.1/x", PlainHttp::anyHost, Kind::invalidRequest},
        {"file:///etc/passwd", PlainHttp::anyHost, Kind::invalidRequest},
        {"api.openai.com/v1", PlainHttp::loopbackOnly, Kind::invalidRequest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::optional<Kind> refused;
        try {
            requireAllowedTransport(c.url, c.plainHttp);
        } catch (const HttpError& e) {
            refused = e.kind();
        }
        EXPECT_EQ(refused, c.refused);
    }
}

TEST(HttpTransportRule, AnyClientRefusesBeforeConnecting) {
    CurlHttpClient client;
    const auto started = std::chrono::steady_clock::now();
    // A documentation address nothing answers at: a connection attempt would wait out its limit.
    const auto error = httpErrorOf([&] {
        // The secret is in both the query and a header, and the message expected below names only
        // scheme and host.
        fetch(client, {"POST", "http://192.0.2.1/v1/messages?key=SECRET", {{"x-api-key", "SECRET"}}, "{}"}, {});
    });
    // Elapsed time stands in for "no connection was tried", because an attempt to this address
    // would take longer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), HttpError::Kind::insecureTransport);
    EXPECT_STREQ(error->what(),
                 "Por seguridad, las claves y credenciales solo se envían por https:// (o por http:// a este mismo "
                 "equipo); no se envió nada a http://192.0.2.1.");
}

TEST(HttpBodyBound, ALongerBodyIsRefusedAndNeverHeldWhole) {
    FakeHttpServer fake;
    fake.server().Get("/announced", [](const httplib::Request&, httplib::Response& response) {
        // A body set whole is sent with its Content-Length, so the client can refuse 2048 bytes
        // from the head alone.
        response.set_content(std::string(2048, 'x'), "text/plain");
    });
    fake.server().Get("/chunked", [](const httplib::Request&, httplib::Response& response) {
        // Chunked transfer gives no length in advance, so the client has to count as it goes: four
        // pieces of 256 fill the 1024 bytes exactly and the fifth passes them.
        respondInChunks(response, "text/plain", std::vector<std::string>(8, std::string(256, 'x')));
    });
    fake.server().Get("/exact", [](const httplib::Request&, httplib::Response& response) {
        // Exactly the limit, which must still be accepted.
        response.set_content(std::string(1024, 'x'), "text/plain");
    });
    fake.start();
    HttpLimits limits;
    limits.maxBodyBytes = 1024;
    CurlHttpClient client;

    for (const std::string path : {"/announced", "/chunked"}) {
        SCOPED_TRACE(path);
        std::size_t delivered = 0;
        HttpStreamHandlers handlers;
        handlers.onBody = [&](std::string_view piece) {
            delivered += piece.size();
            return true;
        };
        const auto error = httpErrorOf([&] { client.send({"GET", fake.baseUrl() + path, {}, ""}, limits, handlers); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), HttpError::Kind::responseTooLarge);
        EXPECT_STREQ(error->what(), ("La respuesta de " + fake.baseUrl() +
                                     " supera el tamaño admitido (1 KiB); no se leyó entera.")
                                        .c_str());
        // Bytes past the limit must not reach the handler, even when the piece that crosses it has
        // already arrived.
        EXPECT_LE(delivered, 1024u);
        if (path == "/announced") EXPECT_EQ(delivered, 0u) << "Content-Length said it all before any byte";
    }
    EXPECT_EQ(fetch(client, {"GET", fake.baseUrl() + "/exact", {}, ""}, limits).body.size(), 1024u);
}

TEST(HttpTimeLimits, TheFirstPieceMayTakeLongerThanTheSilenceBetweenPieces) {
    FakeHttpServer fake;
    fake.server().Get("/thinks-then-streams", [&](const httplib::Request&, httplib::Response& response) {
        respondInChunks(response, "text/event-stream", {"a", "b"}, [&](std::size_t i) {
            // The 450 ms before "a" would break the 300 ms limit between pieces, but fall within
            // the 1500 ms given to the first one; the 150 ms before "b" fit the shorter limit.
            if (i < 2) std::this_thread::sleep_for(i == 0 ? 450ms : 150ms);
            return true;
        });
    });
    fake.server().Get("/stalls-mid-stream", [&](const httplib::Request&, httplib::Response& response) {
        respondInChunks(response, "text/event-stream", {"a", "b"}, [&](std::size_t i) {
            if (i == 1) fake.waitForRelease(5s);
            return true;
        });
    });
    fake.start();
    HttpLimits limits;
    // With no limit on the first byte, the wait for the first piece is judged by firstBodyByte.
    limits.firstByte = std::nullopt;
    limits.firstBodyByte = 1500ms;
    limits.betweenChunks = 300ms;
    CurlHttpClient client;

    EXPECT_EQ(fetch(client, {"GET", fake.baseUrl() + "/thinks-then-streams", {}, ""}, limits).body, "ab");

    const auto started = std::chrono::steady_clock::now();
    const auto error = httpErrorOf([&] { fetch(client, {"GET", fake.baseUrl() + "/stalls-mid-stream", {}, ""}, limits); });
    // The server would hold "b" for up to 5 s, so ending within 2 s shows that the 300 ms limit
    // took over once "a" had arrived.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->timeLimit(), HttpTimeLimit::betweenChunks);
}

// A server that reads a request at its own pace: `chunkBytes` every 20 ms,
// stopping for good after `stopAfterBytes`, then answers 200 "ok" once it has
// the whole body.
class SlowReader {
public:
    // The address leaves the port at zero, so the system picks a free one and getsockname reads it
    // back for url(). The socket already listens before the thread starts, so a client may connect
    // as soon as the constructor returns, even if accept has not run yet.
    SlowReader(std::size_t chunkBytes, std::size_t stopAfterBytes) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, chunkBytes, stopAfterBytes] { serve(chunkBytes, stopAfterBytes); });
    }
    // The order matters: done_ ends the loop of a reader that has stopped reading, shutdown wakes
    // a thread still waiting in accept, and the listener is closed only after the join, so the
    // thread never uses a closed descriptor.
    ~SlowReader() {
        done_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/upload"; }

private:
    void serve(std::size_t chunkBytes, std::size_t stopAfterBytes) {
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) return;
        std::string head;
        std::size_t bodyLength = 0, bodyRead = 0, total = 0;
        std::vector<char> buffer(chunkBytes);
        while (!done_) {
            // Stops reading but keeps the connection open, so the socket buffers fill and the
            // upload stalls instead of failing. The short sleeps let the loop notice done_.
            if (total >= stopAfterBytes) {
                std::this_thread::sleep_for(20ms);
                continue;
            }
            const ssize_t n = ::recv(connection, buffer.data(), buffer.size(), 0);
            if (n <= 0) break;
            total += static_cast<std::size_t>(n);
            // A bodyLength of zero also means that the head is not complete yet. Reads are
            // gathered in head until the blank line shows up, since the head may arrive in parts.
            if (bodyLength == 0) {
                head.append(buffer.data(), static_cast<std::size_t>(n));
                const auto end = head.find("\r\n\r\n");
                if (end == std::string::npos) continue;
                const auto field = head.find("Content-Length: ");
                // 16 is the length of "Content-Length: "; stoul stops at the carriage return after
                // the digits.
                bodyLength = std::stoul(head.substr(field + 16));
                // The read that completes the head may already carry body bytes. With 200 bytes
                // gathered and the blank line found at 150, 200 - 150 - 4 = 46 of them are body.
                bodyRead = head.size() - end - 4;
            } else {
                bodyRead += static_cast<std::size_t>(n);
            }
            if (bodyRead >= bodyLength) {
                const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
                ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
                break;
            }
            std::this_thread::sleep_for(20ms);
        }
        ::close(connection);
    }

    int listener_ = -1;
    int port_ = 0;
    // Set by the test's thread and read by the serving thread, hence atomic.
    std::atomic<bool> done_{false};
    std::thread thread_;
};

TEST(HttpTimeLimits, AnUploadThatKeepsMovingIsNotCutButOneThatStopsIs) {
    // Far more than the socket buffers hold, so the upload paces with the reader.
    const std::string body(48 * 1024 * 1024, 'b');
    HttpLimits limits;
    // Shorter than the whole upload, so the first case passes only if time spent sending a moving
    // body does not count as waiting for the answer.
    limits.firstByte = 300ms;
    limits.betweenChunks = 300ms;
    CurlHttpClient client;

    {
        // 48 MiB in reads of at most 2 MiB takes 24 reads or more, and the 20 ms pauses between
        // them alone add up to over 450 ms.
        SlowReader reader(2 * 1024 * 1024, SIZE_MAX);  // about a second in all: longer than any limit
        const auto response = fetch(client, {"POST", reader.url(), {{"Content-Type", "text/plain"}}, body}, limits);
        EXPECT_EQ(response.body, "ok");
    }
    {
        // Reads 8 of the 48 MiB and then stops, leaving more than the buffers can take.
        SlowReader reader(2 * 1024 * 1024, 8 * 1024 * 1024);
        const auto started = std::chrono::steady_clock::now();
        const auto error = httpErrorOf([&] { fetch(client, {"POST", reader.url(), {}, body}, limits); });
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), HttpError::Kind::timeout);
        // No byte of the answer has come, yet the stall counts as silence between pieces and not
        // as a late first byte.
        EXPECT_EQ(error->timeLimit(), HttpTimeLimit::betweenChunks);
    }
}

}  // namespace
}  // namespace lumarest
