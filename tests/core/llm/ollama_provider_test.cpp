/*
 * Drives OllamaProvider over real HTTP against a scripted server that answers with one JSON object
 * per line. The tests follow a chat from the request body through the splitting of lines to the
 * pieces handed to the listener, and then the failures: which become an AiException, which depend
 * on the host in the URL, and which pass through unchanged. The connection test has rules of its
 * own and reports failures more coarsely than chat does.
 */
#include "data/llm/local/ollama_provider.h"

#include <gtest/gtest.h>

#include <atomic>

#include "data/llm/provider_http.h"
#include "provider_test_support.h"

namespace lumarest {
namespace {

using namespace std::chrono_literals;
using namespace testing;

// No key is involved here. The model name is fixed because it appears in the expected request
// body.
OllamaProvider providerFor(const std::string& baseUrl, OllamaLimits limits = {}) {
    return OllamaProvider(baseUrl, "llama-test", std::make_shared<CurlHttpClient>(), limits);
}

// One answer line, closed by the line break that marks its end. Tests strip that break or cut the
// line to check how the provider puts lines together.
std::string line(const std::string& content, bool done = false) {
    return Json{{"model", "llama-test"},
                {"created_at", "2026-12-15T10:00:00Z"},
                {"message", {{"role", "assistant"}, {"content", content}}},
                {"done", done}}
               .dump() +
           "\n";
}

ScriptedAnswer ndjson(std::vector<std::string> chunks) {
    return {.contentType = "application/x-ndjson", .chunks = std::move(chunks)};
}

TEST(OllamaProvider, SendsEveryMessageWithItsRoleAndNoTools) {
    ScriptedService service;
    // A final line with empty content ends the answer without producing a piece.
    service.answer(ndjson({line("", true)}));
    auto provider = providerFor(service.baseUrl());
    // The tool result has neither id nor name. It is expected to go out with the role "user",
    // since the body has no separate role for tools.
    const std::vector<ChatMessage> conversation = {
        systemMessage("Responde solo con los datos."), userMessage("¿Cuánto debo?"),
        toolResultMessage(std::nullopt, std::nullopt, "{total: 12.5}"), assistantMessage("Debes $12.50.")};

    // Two tools are passed on purpose: the body below must not mention them, in keeping with
    // capabilities() listing only chat and streaming.
    collectPieces(provider, conversation, twoTools());

    const auto request = service.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/api/chat");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(prettyJson(request.body), prettyJson(R"json({
      "model": "llama-test",
      "messages": [
        {"role": "system", "content": "Responde solo con los datos."},
        {"role": "user", "content": "¿Cuánto debo?"},
        {"role": "user", "content": "{total: 12.5}"},
        {"role": "assistant", "content": "Debes $12.50."}
      ],
      "stream": true})json"));
    EXPECT_EQ(provider.capabilities(), (std::set<LlmCapability>{LlmCapability::chat, LlmCapability::streaming}));
}

TEST(OllamaProvider, YieldsTheContentOfEachLineUntilDone) {
    struct Case {
        std::string name;
        ScriptedAnswer answer;
        std::vector<std::string> texts;
    };
    // Cut after 30 characters, which is inside the JSON object, so neither half can be parsed
    // alone.
    const std::string split = line("dos");
    // In the first case the done line and "nunca" share one chunk, so reading must stop at the
    // done flag and not at the end of the chunk. The second and third never send done: the end of
    // the body closes the answer too, and a last line without its line break must still be
    // delivered.
    const std::vector<Case> cases = {
        {"two lines then done; later lines unread",
         ndjson({line("Hola"), line(" mundo"), line("", true) + line("nunca")}), {"Hola", " mundo"}},
        {"a line cut between chunks, blank and empty-content lines skipped",
         ndjson({line("uno") + "\n   \n" + line(""), split.substr(0, 30), split.substr(30)}), {"uno", "dos"}},
        {"a last line without line break", ndjson({line("a"), line("b").substr(0, line("b").size() - 1)}), {"a", "b"}},
        {"an error status is not examined: the answer ends empty",
         {.status = 404, .chunks = {R"({"error":"model 'llama-test' not found"})"}}, {}},
    };
    ScriptedService service;
    // The same provider serves all the cases, so text left over from one answer would show up in
    // the next.
    auto provider = providerFor(service.baseUrl());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.answer(c.answer);
        EXPECT_EQ(textsOf(collectPieces(provider, {userMessage("?")})), c.texts);
    }
}

TEST(OllamaProvider, StreamsEachLineAsItArrives) {
    FakeHttpServer fake;
    std::atomic<bool> lastHeldUntilFirstPiece{false};
    fake.server().Post("/api/chat", [&](const httplib::Request&, httplib::Response& response) {
        respondInChunks(response, "application/x-ndjson", {line("primero"), line("segundo", true)}, [&](std::size_t i) {
            // Index 1 is the last line. It is held until the listener has received "primero", or
            // for five seconds at most, so a buffering provider fails the check instead of
            // blocking.
            if (i == 1) lastHeldUntilFirstPiece = fake.waitForRelease(5s);
            return true;
        });
    });
    fake.start();
    auto provider = providerFor(fake.baseUrl());

    std::vector<std::string> texts;
    provider.chat({userMessage("?")}, {}, [&](const LlmResponse& piece) {
        texts.push_back(*piece.content);
        fake.release();
        return true;
    });

    EXPECT_EQ(texts, (std::vector<std::string>{"primero", "segundo"}));
    EXPECT_TRUE(lastHeldUntilFirstPiece) << "the first piece was not handed over before the last was sent";
}

TEST(OllamaProvider, TellsAMissingLocalServerFromAnUnreachableNetworkOne) {
    // A port with no listener, so that the connection is refused and the URL alone decides which
    // exception is expected.
    const int port = unusedLoopbackPort();
    struct Case {
        std::string url;
        // The exception carries the full URL with its port, so the comparison also checks that the
        // address shown is the configured one.
        AiException expected;
    };
    // 127.0.0.2 is loopback too, but names no "local" server by the rule: it stands for another machine.
    const std::vector<Case> cases = {
        {"http://localhost:" + std::to_string(port), AiException::ollamaNotDetected("http://localhost:" + std::to_string(port))},
        {"http://127.0.0.1:" + std::to_string(port), AiException::ollamaNotDetected("http://127.0.0.1:" + std::to_string(port))},
        {"http://127.0.0.2:" + std::to_string(port), AiException::lanUnreachable("http://127.0.0.2:" + std::to_string(port))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto provider = providerFor(c.url);
        // Chat and the connection test must agree on the kind of failure, so both run against the
        // same URL.
        EXPECT_EQ(aiFailureOf([&] { collectPieces(provider, {userMessage("?")}); }), c.expected);
        EXPECT_EQ(aiFailureOf([&] { provider.testConnection(); }), c.expected);
    }
    EXPECT_EQ(AiException::ollamaNotDetected("http://localhost:11434").message(),
              "Ollama no detectado en http://localhost:11434. ¿Está corriendo?");
    EXPECT_EQ(AiException::lanUnreachable("http://192.168.1.20:11434").message(),
              "Servidor no accesible en http://192.168.1.20:11434. Verifica la URL y que estés en la misma red.");
}

TEST(OllamaProvider, MapsTimeLimitsAndBrokenStreams) {
    ScriptedService service;
    // Starts from the real chat limits and shortens just the two waits, so the other limits remain
    // as they are in use.
    HttpLimits chat = ollamaChatLimits();
    chat.firstByte = 300ms;
    chat.betweenChunks = 300ms;
    // Chat and the connection test have separate limits, and both are set to 300 ms here to keep
    // the stalled cases short.
    auto provider = providerFor(service.baseUrl(), {.chat = chat, .test = exchangeWithin(300ms)});
    // The scripted server counts as local, so a broken connection is expected as ollamaNotDetected
    // and not as lanUnreachable.
    const auto notDetected = AiException::ollamaNotDetected(service.baseUrl());
    struct Case {
        std::string name;
        ScriptedAnswer answer;
        AiException chat;
    };
    // The first and third cases differ in where the silence begins: before the response head, or
    // after the head but before any line. A stall in any position is a timeout, while a connection
    // closed after line "a" counts as the server not being there.
    const std::vector<Case> cases = {
        {"answer never begins", {.chunks = {line("tarde")}, .stallBeforeHead = true}, AiException::timeout()},
        {"silence between lines",
         {.contentType = "application/x-ndjson", .chunks = {line("a"), line("b")}, .stallBeforeChunk = 1},
         AiException::timeout()},
        {"silence before the first line",
         {.contentType = "application/x-ndjson", .chunks = {line("a")}, .stallBeforeChunk = 0}, AiException::timeout()},
        {"closed mid answer",
         {.contentType = "application/x-ndjson", .chunks = {line("a"), line("b")}, .closeBeforeChunk = 1}, notDetected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.answer(c.answer);
        EXPECT_EQ(aiFailureOf([&] { collectPieces(provider, {userMessage("?")}); }), c.chat);
    }

    // The connection test reports every failure as the server not being there.
    for (const ScriptedAnswer& answer : {ScriptedAnswer{.status = 404, .chunks = {"404 page not found"}},
                                         ScriptedAnswer{.chunks = {R"({"models":[]})"}, .stallBeforeHead = true}}) {
        service.answer(answer);
        // The stalled answer gives notDetected here, although the same stall during a chat gives a
        // timeout.
        EXPECT_EQ(aiFailureOf([&] { provider.testConnection(); }), notDetected);
    }
    service.answer({.chunks = {R"({"models":[{"name":"llama3:latest"}]})"}});
    EXPECT_NO_THROW(provider.testConnection());
    EXPECT_EQ(service.lastRequest().method, "GET");
    // The test lists the models with a plain GET, so it needs no model to be loaded or named.
    EXPECT_EQ(service.lastRequest().target, "/api/tags");
}

TEST(OllamaProvider, PassesOnWhatIsNotAConnectionFailure) {
    ScriptedService service;
    // The first line is valid, so the failure happens in the middle of an answer that began well.
    service.answer(ndjson({line("a"), "esto no es JSON\n"}));
    auto provider = providerFor(service.baseUrl());
    // Bad content is not a connection failure, so it keeps its own type and is not turned into an
    // AiException.
    EXPECT_THROW(collectPieces(provider, {userMessage("?")}), ProviderAnswerError);

    // The space in the host makes the URL invalid, so the request fails before any connection is
    // tried. Chat and the connection test both let that HttpError through.
    auto unparsable = providerFor("http://local host:11434");
    EXPECT_THROW(collectPieces(unparsable, {userMessage("?")}), HttpError);
    EXPECT_THROW(unparsable.testConnection(), HttpError);
}

TEST(OllamaProvider, AppendsPathsToTheUrlAsText) {
    ScriptedService service;
    service.answer(ndjson({line("", true)}));
    // The extra slash is kept: base URL and path are joined as plain text, which gives
    // "//api/chat". The base URL read from the environment by llmEndpointsFromEnvironment is
    // treated differently and loses its trailing slash.
    auto provider = providerFor(service.baseUrl() + "/");
    collectPieces(provider, {userMessage("?")});
    EXPECT_EQ(service.lastRequest().target, "//api/chat");
}

}  // namespace
}  // namespace lumarest
