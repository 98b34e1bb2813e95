/*
 * Drives the provider with a real curl client against a scripted HTTP service, checking both the
 * request it sends and what it makes of the reply. A test sets the answer before it calls the
 * provider, and only after the call reads lastRequest or the collected pieces. Good replies end in
 * one piece, holding text or a tool call; bad statuses and network trouble end in an AiException,
 * and a body that is not JSON in a ProviderAnswerError. The connection test goes to the same
 * endpoint with a smaller request.
 */
#include "data/llm/cloud/anthropic_provider.h"

#include <gtest/gtest.h>

#include "data/llm/provider_http.h"
#include "provider_test_support.h"

namespace lumarest {
namespace {

using namespace std::chrono_literals;
using namespace testing;

// Key and model are fixed here, so the tests can write the expected headers and bodies out in
// full.
AnthropicProvider providerFor(const std::string& baseUrl, AnthropicLimits limits = {}) {
    return AnthropicProvider(kSecretKey, "claude-test", std::make_shared<CurlHttpClient>(), baseUrl, limits);
}

std::string textAnswer(const std::string& text) {
    return Json{{"id", "msg_1"}, {"type", "message"}, {"role", "assistant"},
                {"content", Json::array({{{"type", "text"}, {"text", text}}})}, {"stop_reason", "end_turn"}}
        .dump();
}

TEST(AnthropicProvider, SendsTheWholeHistoryInTheMessagesShape) {
    ScriptedService service;
    service.answer({.chunks = {textAnswer("Hola")}});
    auto provider = providerFor(service.baseUrl());
    auto conversation = conversationWithToolRound();
    // Only the first system message becomes the top-level "system" field. This second one must
    // vanish from the body, neither joined to the first nor placed among the messages.
    conversation.push_back(systemMessage("Una segunda instrucción que no se envía."));

    collectPieces(provider, conversation, twoTools());

    const auto request = service.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/v1/messages");
    EXPECT_EQ(request.header("x-api-key"), kSecretKey);
    EXPECT_EQ(request.header("anthropic-version"), "2023-06-01");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    // A tool result goes back in a message with the user role, tied to the call by the id call_1.
    // Both sides pass through prettyJson, so the layout of the literal does not count.
    EXPECT_EQ(prettyJson(request.body), prettyJson(R"json({
      "model": "claude-test", "max_tokens": 1024, "temperature": 0.3,
      "system": "Eres un asistente.",
      "messages": [
        {"role": "user", "content": "¿Cuánto gasté en marzo?"},
        {"role": "assistant", "content": [{"type": "tool_use", "id": "call_1", "name": "get_monthly_summary",
                                           "input": {"month": "2025-03"}}]},
        {"role": "user", "content": [{"type": "tool_result", "tool_use_id": "call_1",
                                      "content": "{income: 10.0, expenses: 4.5}"}]},
        {"role": "assistant", "content": "Gastaste $4.50."},
        {"role": "user", "content": "¿Y en abril?"}
      ],
      "tools": [
        {"name": "get_monthly_summary", "description": "Resumen del mes",
         "input_schema": {"type": "object", "properties": {"month": {"type": "string", "pattern": "^\\d{4}-\\d{2}$"}},
                          "required": ["month"]}},
        {"name": "search_transactions", "description": "Busca movimientos",
         "input_schema": {"type": "object", "properties": {"type": {"type": "string", "enum": ["expense", "income"]},
                          "limit": {"type": "number"}, "only_paid": {"type": "boolean"}}}}
      ]})json"));
}

TEST(AnthropicProvider, LeavesOutSystemAndToolsWhenThereAreNone) {
    ScriptedService service;
    service.answer({.chunks = {textAnswer("Hola")}});
    auto provider = providerFor(service.baseUrl());

    collectPieces(provider, {userMessage("Hola")});

    // The keys "system" and "tools" must be absent altogether, not sent as null or as an empty
    // list.
    EXPECT_EQ(prettyJson(service.lastRequest().body), prettyJson(R"json({
      "model": "claude-test", "max_tokens": 1024, "temperature": 0.3,
      "messages": [{"role": "user", "content": "Hola"}]})json"));
}

TEST(AnthropicProvider, YieldsExactlyOnePieceFromTheAnswer) {
    // A row sets text or call, not both. A tool call wins over text in the same answer, and of two
    // calls the first one counts. A call without input gets an empty object, and an answer without
    // content gives an empty text, not a missing one.
    struct Case {
        std::string name;
        std::string answer;
        std::optional<std::string> text;
        std::optional<ToolInvocation> call;
    };
    const std::vector<Case> cases = {
        {"text then tool_use: only the call",
         R"({"content":[{"type":"text","text":"Voy a mirar."},
                        {"type":"tool_use","id":"toolu_1","name":"get_monthly_summary","input":{"month":"2025-03"}},
                        {"type":"tool_use","id":"toolu_2","name":"other","input":{}}]})",
         std::nullopt,
         ToolInvocation{"get_monthly_summary", Json{{"month", "2025-03"}}, "toolu_1"}},
        {"tool_use without input", R"({"content":[{"type":"tool_use","id":"toolu_9","name":"get_balance_overview"}]})",
         std::nullopt, ToolInvocation{"get_balance_overview", Json::object(), "toolu_9"}},
        {"two text blocks joined exactly",
         R"({"content":[{"type":"text","text":"Gastaste"},{"type":"text","text":" $4.50 en marzo."}]})",
         "Gastaste $4.50 en marzo.", std::nullopt},
        {"non-object blocks ignored", R"({"content":[7,"x",null,{"type":"text","text":"ok"}]})", "ok", std::nullopt},
        {"no content", R"({"id":"msg_1"})", "", std::nullopt},
    };
    ScriptedService service;
    auto provider = providerFor(service.baseUrl());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.answer({.chunks = {c.answer}});
        const auto pieces = collectPieces(provider, {userMessage("?")}, twoTools());
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].content, c.text);
        ASSERT_EQ(pieces[0].toolInvocation.has_value(), c.call.has_value());
        if (c.call) {
            EXPECT_EQ(pieces[0].toolInvocation->name, c.call->name);
            // Compares the serialized text, so {} and null count as different.
            EXPECT_EQ(pieces[0].toolInvocation->arguments.dump(), c.call->arguments.dump());
            EXPECT_EQ(pieces[0].toolInvocation->id, c.call->id);
        }
    }
}

TEST(AnthropicProvider, MapsStatusesAndNetworkFailuresToAiExceptions) {
    struct Case {
        std::string name;
        ScriptedAnswer answer;
        AiException expected;
    };
    const std::string overloaded = R"({"type":"error","error":{"type":"overloaded_error","message":"Overloaded"}})";
    // The service repeats the key in its error body. The expected message has *** in that place,
    // because the body is passed on in the exception and the key must not travel with it.
    const std::string echoing = R"({"error":{"message":"bad key )" + kSecretKey + R"("}})";
    // 401 and 403 both mean a bad key, while 529 and 500 keep their number and body in the
    // message. The two mid-body rows break off between the halves of the JSON: a stall there is a
    // timeout, a closed connection is noInternet.
    const std::vector<Case> cases = {
        {"401", {.status = 401, .chunks = {R"({"type":"error","error":{"type":"authentication_error"}})"}},
         AiException::invalidApiKey("Anthropic")},
        {"403", {.status = 403, .chunks = {"{}"}}, AiException::invalidApiKey("Anthropic")},
        {"529", {.status = 529, .chunks = {overloaded}}, AiException::unknown("Anthropic 529: " + overloaded)},
        {"500 echoing the key", {.status = 500, .chunks = {echoing}},
         AiException::unknown(R"(Anthropic 500: {"error":{"message":"bad key ***"}})")},
        {"stalls before answering", {.chunks = {textAnswer("tarde")}, .stallBeforeHead = true}, AiException::timeout()},
        {"stalls mid body: the limit covers the whole exchange",
         {.chunks = {"{\"content\":", "[]}"}, .stallBeforeChunk = 1},
         AiException::timeout()},
        {"closes mid body", {.chunks = {"{\"content\":", "[]}"}, .closeBeforeChunk = 1}, AiException::noInternet()},
    };
    ScriptedService service;
    // Limits of 300 ms, one for chat and one for the connection test, make the stalling rows
    // finish soon.
    auto provider = providerFor(service.baseUrl(), {.chat = exchangeWithin(300ms), .test = exchangeWithin(300ms)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.answer(c.answer);
        EXPECT_EQ(aiFailureOf([&] { collectPieces(provider, {userMessage("?")}); }), c.expected);
        // The same scripted answer serves a second call: the connection test must report failures
        // just as a chat does.
        EXPECT_EQ(aiFailureOf([&] { provider.testConnection(); }), c.expected);
    }

    auto unreachable = providerFor(nobodyListening());
    EXPECT_EQ(aiFailureOf([&] { collectPieces(unreachable, {userMessage("?")}); }), AiException::noInternet());
    EXPECT_EQ(aiFailureOf([&] { unreachable.testConnection(); }), AiException::noInternet());
    EXPECT_EQ(AiException::invalidApiKey("Anthropic").message(), "API key inválida de Anthropic. Verifica en Settings.");
}

TEST(AnthropicProvider, PassesOnAnAnswerThatIsNotJson) {
    ScriptedService service;
    // No error status is given, so the answer gets as far as parsing and fails there, with a
    // different exception type from the failures above.
    service.answer({.contentType = "text/html", .chunks = {"<html>proxy error</html>"}});
    auto provider = providerFor(service.baseUrl());
    EXPECT_THROW(collectPieces(provider, {userMessage("?")}), ProviderAnswerError);
}

TEST(AnthropicProvider, TestsTheConnectionWithAPing) {
    ScriptedService service;
    service.answer({.chunks = {textAnswer("pong")}});
    auto provider = providerFor(service.baseUrl());

    EXPECT_NO_THROW(provider.testConnection());

    const auto request = service.lastRequest();
    EXPECT_EQ(request.target, "/v1/messages");
    EXPECT_EQ(request.header("x-api-key"), kSecretKey);
    // The ping is smaller than a chat request: 8 tokens at most and no temperature field.
    EXPECT_EQ(prettyJson(request.body), prettyJson(R"json({
      "model": "claude-test", "max_tokens": 8, "messages": [{"role": "user", "content": "ping"}]})json"));
    EXPECT_EQ(provider.capabilities(), (std::set<LlmCapability>{LlmCapability::chat, LlmCapability::functionCalling}));
}

}  // namespace
}  // namespace lumarest
