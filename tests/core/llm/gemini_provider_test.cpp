/*
 * Drives GeminiProvider through a real CurlHttpClient against an HTTP server run by the test, so
 * both the request on the wire and the pieces read back from the event stream are checked. A test
 * scripts the answer before it calls chat or testConnection, and reads lastRequest() only after
 * that call. Where timing matters, a handler on a FakeHttpServer replaces the script and holds a
 * chunk back until the listener has been called. Failures are compared as AiException values, so a
 * wrong kind or wrong text both show up.
 */
#include "data/llm/cloud/gemini_provider.h"

#include <gtest/gtest.h>

#include <atomic>

#include "provider_test_support.h"

namespace lumarest {
namespace {

using namespace std::chrono_literals;
using namespace testing;

// The key is fixed to kSecretKey so that tests can look for it in the request header and check
// that error texts do not repeat it. Limits stay at their defaults unless a test shortens them.
GeminiProvider providerFor(const std::string& baseUrl, GeminiLimits limits = {}) {
    return GeminiProvider(kSecretKey, std::make_shared<CurlHttpClient>(), baseUrl, limits);
}

// One GenerateContentResponse event with the given parts, framed as the API does (CRLF).
std::string partsEvent(const Json& parts) {
    // An empty parts array still gives a well-formed event with one candidate. The streaming test
    // uses that as its event without text.
    const Json response = {
        {"candidates", Json::array({{{"content", {{"parts", parts}, {"role", "model"}}}, {"index", 0}}})},
        {"modelVersion", "gemini-2.5-flash"}};
    // The blank line is what ends a server-sent event. dump() without an indent writes no line
    // breaks, so the whole response fits on the single data line.
    return "data: " + response.dump() + "\r\n\r\n";
}
std::string textEvent(const std::string& text) { return partsEvent(Json::array({{{"text", text}}})); }

// Each element is sent as its own chunk, so a test decides where the body is cut. Fields such as
// closeBeforeChunk count these elements from zero.
ScriptedAnswer eventStream(std::vector<std::string> events) {
    return {.contentType = "text/event-stream", .chunks = std::move(events)};
}

// The model is part of the path, and alt=sse asks for server-sent events. The connection test uses
// generateContent without this query and gets one JSON document instead.
const std::string kStreamPath = "/v1beta/models/gemini-2.5-flash:streamGenerateContent?alt=sse";

TEST(GeminiProvider, SendsTheWholeHistoryAsContentsWithSystemInstructionAndDeclarations) {
    ScriptedService service;
    service.answer(eventStream({textEvent("Ok")}));
    auto provider = providerFor(service.baseUrl());

    // The pieces are dropped: this call is made only for the request it sends.
    collectPieces(provider, conversationWithToolRound(), twoTools());

    const auto request = service.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, kStreamPath);
    EXPECT_EQ(request.header("x-goog-api-key"), kSecretKey);
    // Both sides pass through prettyJson, so the layout of the literal does not matter. The
    // assistant becomes "model", a tool result becomes a "function" turn without its call id, and
    // the system message leaves the contents for systemInstruction. Tool schemas are reduced: type
    // names turn upper case, while the pattern, required and enum entries that the OpenAI test
    // expects from the same twoTools() are dropped.
    EXPECT_EQ(prettyJson(request.body), prettyJson(R"json({
      "model": "models/gemini-2.5-flash",
      "contents": [
        {"role": "user", "parts": [{"text": "¿Cuánto gasté en marzo?"}]},
        {"role": "model", "parts": [{"functionCall": {"name": "get_monthly_summary", "args": {"month": "2025-03"}}}]},
        {"role": "function", "parts": [{"functionResponse": {"name": "get_monthly_summary",
                                        "response": {"result": "{income: 10.0, expenses: 4.5}"}}}]},
        {"role": "model", "parts": [{"text": "Gastaste $4.50."}]},
        {"role": "user", "parts": [{"text": "¿Y en abril?"}]}
      ],
      "tools": [{"functionDeclarations": [
        {"name": "get_monthly_summary", "description": "Resumen del mes",
         "parameters": {"type": "OBJECT", "properties": {"month": {"type": "STRING"}}}},
        {"name": "search_transactions", "description": "Busca movimientos",
         "parameters": {"type": "OBJECT", "properties": {"type": {"type": "STRING"}, "limit": {"type": "NUMBER"},
                                                          "only_paid": {"type": "BOOLEAN"}}}}
      ]}],
      "systemInstruction": {"role": "system", "parts": [{"text": "Eres un asistente."}]}})json"));
}

// System messages are collected wherever they stand in the conversation: "Primera.", a user turn
// and "Segunda." give one instruction "Primera.\nSegunda." and a single entry in contents. With no
// system text the systemInstruction key is left out entirely, not sent empty.
TEST(GeminiProvider, BuildsTheSystemInstructionFromEverySystemMessage) {
    struct Case {
        std::string name;
        std::vector<ChatMessage> conversation;
        std::string expectedBody;
    };
    const std::vector<Case> cases = {
        {"two system messages joined by a line break",
         {systemMessage("Primera."), userMessage("Hola"), systemMessage("Segunda.")},
         R"json({"model": "models/gemini-2.5-flash", "contents": [{"role": "user", "parts": [{"text": "Hola"}]}],
                 "systemInstruction": {"role": "system", "parts": [{"text": "Primera.\nSegunda."}]}})json"},
        {"none, and a tool result without a tool name",
         {userMessage("Hola"), toolResultMessage(std::nullopt, std::nullopt, "res")},
         R"json({"model": "models/gemini-2.5-flash", "contents": [
                   {"role": "user", "parts": [{"text": "Hola"}]},
                   {"role": "function", "parts": [{"functionResponse": {"name": "unknown_tool",
                                                   "response": {"result": "res"}}}]}]})json"},
        {"an empty system text counts as none",
         {systemMessage(""), userMessage("Hola")},
         R"json({"model": "models/gemini-2.5-flash", "contents": [{"role": "user", "parts": [{"text": "Hola"}]}]})json"},
    };
    ScriptedService service;
    // One scripted answer serves all the cases, because only the requests differ.
    service.answer(eventStream({textEvent("Ok")}));
    auto provider = providerFor(service.baseUrl());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        collectPieces(provider, c.conversation);
        // The request has to be read inside the loop, since the next case replaces it.
        EXPECT_EQ(prettyJson(service.lastRequest().body), prettyJson(c.expectedBody));
    }
}

TEST(GeminiProvider, StreamsTextPiecesAsTheyArrive) {
    FakeHttpServer fake;
    // Atomic because the server's handler thread writes it while the test thread reads it.
    std::atomic<bool> lastHeldUntilFirstPiece{false};
    fake.server().Post(".*", [&](const httplib::Request&, httplib::Response& response) {
        // The second event is cut in two; an event without text is skipped.
        const std::string second = textEvent("dos ");
        // Four chunks: "uno ", the first 20 bytes of the second event, its rest plus an event with
        // empty parts, then "tres". Twenty bytes are "data: " (6) and the opening brace with the
        // "candidates" key and colon (14), so the cut falls inside the JSON and the provider must
        // join both halves before parsing.
        respondInChunks(response, "text/event-stream",
                        {textEvent("uno "), second.substr(0, 20), second.substr(20) + partsEvent(Json::array()),
                         textEvent("tres")},
                        [&](std::size_t i) {
                            // Index 3 is the last chunk. The wait is capped at five seconds, so a
                            // provider that buffered the whole answer would fail the expectation
                            // below instead of hanging the test.
                            if (i == 3) lastHeldUntilFirstPiece = fake.waitForRelease(5s);
                            return true;
                        });
    });
    fake.start();
    auto provider = providerFor(fake.baseUrl());

    std::vector<std::string> texts;
    provider.chat({userMessage("Cuenta")}, {}, [&](const LlmResponse& piece) {
        // Dereferenced without a check, so this relies on the event without text producing no
        // piece at all.
        texts.push_back(*piece.content);
        fake.release();
        return true;
    });

    EXPECT_EQ(texts, (std::vector<std::string>{"uno ", "dos ", "tres"}));
    EXPECT_TRUE(lastHeldUntilFirstPiece) << "the first piece was not handed over before the last was sent";
}

// A function call decides its whole event: the text beside it is dropped, the second call is
// ignored and the text event after it yields nothing. Two pieces remain, "Miro. " and the call.
TEST(GeminiProvider, ReportsTheFirstFunctionCallAndStopsReading) {
    ScriptedService service;
    service.answer(eventStream(
        {textEvent("Miro. "),
         partsEvent(Json::array({{{"text", "ignorado"}},
                                 {{"functionCall", {{"name", "get_monthly_summary"}, {"args", {{"month", "2025-03"}}}}}},
                                 {{"functionCall", {{"name", "search_transactions"}, {"args", Json::object()}}}}})),
         textEvent("nunca leído")}));
    auto provider = providerFor(service.baseUrl());

    const auto pieces = collectPieces(provider, {userMessage("?")}, twoTools());

    // ASSERT, not EXPECT, because the lines below index into the vector.
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].content, "Miro. ");
    ASSERT_TRUE(pieces[1].toolInvocation);
    EXPECT_EQ(pieces[1].toolInvocation->name, "get_monthly_summary");
    EXPECT_EQ(pieces[1].toolInvocation->arguments, (Json{{"month", "2025-03"}}));
    // The functionCall in the stream has no id, and the provider must not make one up.
    EXPECT_EQ(pieces[1].toolInvocation->id, std::nullopt);
}

TEST(GeminiProvider, MapsEveryFailureToAnAiException) {
    struct Case {
        std::string name;
        ScriptedAnswer answer;
        AiException expected;
        // False for the two failures that lie in the content of a stream event. Those are checked
        // through chat alone.
        bool alsoForTheTest = true;
    };
    // A 400 with this body must map to the same exception as a 403, so the status alone does not
    // settle the case.
    const std::string keyInvalid = R"({"error":{"code":400,"message":"API key not valid. Please pass a valid API key.",
        "status":"INVALID_ARGUMENT","details":[{"@type":"type.googleapis.com/google.rpc.ErrorInfo",
        "reason":"API_KEY_INVALID","domain":"googleapis.com"}]}})";
    const std::string quota = R"({"error":{"code":429,"message":"Resource has been exhausted","status":"RESOURCE_EXHAUSTED"}})";
    // The 500 case echoes the key in a plain-text body: the text is kept as the message but the
    // key turns into ***, giving "Gemini 500: oops ***". In "closes mid stream" the first event
    // arrives whole and the connection drops before the second.
    const std::vector<Case> cases = {
        {"400 API_KEY_INVALID", {.status = 400, .chunks = {keyInvalid}}, AiException::invalidApiKey("Gemini")},
        {"403", {.status = 403, .chunks = {R"({"error":{"code":403,"message":"denied","status":"PERMISSION_DENIED"}})"}},
         AiException::invalidApiKey("Gemini")},
        {"429", {.status = 429, .chunks = {quota}}, AiException::unknown("Gemini 429: Resource has been exhausted")},
        {"500 without JSON", {.status = 500, .chunks = {"oops " + kSecretKey}}, AiException::unknown("Gemini 500: oops ***")},
        {"closes mid stream", {.contentType = "text/event-stream", .chunks = {textEvent("a"), textEvent("b")},
                               .closeBeforeChunk = 1},
         AiException::noInternet()},
        {"blocked prompt", eventStream({R"(data: {"promptFeedback":{"blockReason":"SAFETY"}})" "\r\n\r\n"}),
         AiException::unknown("Gemini bloqueó la consulta: \"SAFETY\""), false},
        {"event that is not JSON", eventStream({"data: <html>\r\n\r\n"}),
         AiException::unknown("Respuesta no válida de Gemini"), false},
    };
    ScriptedService service;
    // Only the connection test gets the short limit. Chat keeps its defaults, which is why the
    // stalled answer after the loop is tried with testConnection alone.
    auto provider = providerFor(service.baseUrl(), {.test = exchangeWithin(300ms)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.answer(c.answer);
        EXPECT_EQ(aiFailureOf([&] { collectPieces(provider, {userMessage("?")}); }), c.expected);
        if (c.alsoForTheTest) {
            EXPECT_EQ(aiFailureOf([&] { provider.testConnection(); }), c.expected);
        }
    }

    service.answer({.chunks = {"{}"}, .stallBeforeHead = true});
    EXPECT_EQ(aiFailureOf([&] { provider.testConnection(); }), AiException::timeout());

    // A refused connection and one dropped mid stream both end as noInternet.
    auto unreachable = providerFor(nobodyListening());
    EXPECT_EQ(aiFailureOf([&] { collectPieces(unreachable, {userMessage("?")}); }), AiException::noInternet());
    EXPECT_EQ(aiFailureOf([&] { unreachable.testConnection(); }), AiException::noInternet());
    EXPECT_EQ(AiException::invalidApiKey("Gemini").message(), "API key inválida de Gemini. Verifica en Settings.");
}

TEST(GeminiProvider, TestsTheConnectionWithOneGenerateContentPing) {
    ScriptedService service;
    service.answer({.chunks = {R"({"candidates":[{"content":{"parts":[{"text":"pong"}],"role":"model"}}]})"}});
    auto provider = providerFor(service.baseUrl());

    EXPECT_NO_THROW(provider.testConnection());

    const auto request = service.lastRequest();
    EXPECT_EQ(request.target, "/v1beta/models/gemini-2.5-flash:generateContent");
    EXPECT_EQ(request.header("x-goog-api-key"), kSecretKey);
    // The ping carries neither tools nor a system instruction, just one user turn.
    EXPECT_EQ(prettyJson(request.body), prettyJson(R"json({
      "model": "models/gemini-2.5-flash",
      "contents": [{"role": "user", "parts": [{"text": "ping"}]}]})json"));
}

}  // namespace
}  // namespace lumarest
