/*
 * Drives OpenAiProvider over real HTTP against scripted chat completion streams. The first tests
 * pin the request body built from a conversation and its tools. The next follow the answer: text
 * deltas go to the listener one by one, while the fragments of a tool call are gathered and handed
 * over as a single piece. The rest cover a listener that stops early, the mapping of statuses and
 * network failures to AiException, and the connection test.
 */
#include "data/llm/cloud/openai_provider.h"

#include <gtest/gtest.h>

#include <atomic>

#include "provider_test_support.h"

namespace lumarest {
namespace {

using namespace std::chrono_literals;
using namespace testing;

// The version segment belongs to the base URL; the provider appends only "/chat/completions" or
// "/models" to it.
OpenAiProvider providerFor(const std::string& baseUrl, OpenAiLimits limits = {}) {
    return OpenAiProvider("gpt-test", kSecretKey, std::make_shared<CurlHttpClient>(), baseUrl + "/v1", limits);
}

// One chat.completion.chunk event, as the API frames it.
std::string chunkEvent(const Json& delta, const Json& finishReason = nullptr) {
    // finish_reason is null in ordinary chunks. Tests pass "stop" or "tool_calls" with an empty
    // delta to mark the end of an answer.
    const Json chunk = {{"id", "chatcmpl-1"},
                        {"object", "chat.completion.chunk"},
                        {"model", "gpt-test"},
                        {"choices", Json::array({{{"index", 0}, {"delta", delta}, {"finish_reason", finishReason}}})}};
    return "data: " + chunk.dump() + "\n\n";
}
// This marker is not JSON, so the provider has to recognise it before it parses the data.
const std::string kDone = "data: [DONE]\n\n";

// Builds the delta for one fragment of a tool call. The first fragment of a call carries id and
// name; later ones pass nullopt for both and add only argument text, so the index is the one thing
// that ties them to their call.
Json callFragment(int index, std::optional<std::string> id, std::optional<std::string> name, std::string arguments) {
    Json function = Json::object();
    if (name) function["name"] = *name;
    function["arguments"] = std::move(arguments);
    Json call = {{"index", index}};
    // The type goes together with the id, so a continuation fragment has neither.
    if (id) {
        call["id"] = *id;
        call["type"] = "function";
    }
    call["function"] = std::move(function);
    return {{"tool_calls", Json::array({call})}};
}

ScriptedAnswer eventStream(std::vector<std::string> events) {
    return {.contentType = "text/event-stream", .chunks = std::move(events)};
}

TEST(OpenAiProvider, SendsTheWholeHistoryInTheChatCompletionsShape) {
    ScriptedService service;
    service.answer(eventStream({chunkEvent({{"content", "Ok"}}), chunkEvent(Json::object(), "stop"), kDone}));
    auto provider = providerFor(service.baseUrl());

    collectPieces(provider, conversationWithToolRound(), twoTools());

    const auto request = service.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/v1/chat/completions");
    EXPECT_EQ(request.header("Authorization"), "Bearer " + kSecretKey);
    // Unlike in the Gemini request, the system message stays in the list, the tool result keeps
    // its call id and the parameter schemas go out whole, with pattern, enum and required. The
    // arguments of a past call are sent as a string holding JSON, hence the escaped quotes, and
    // that assistant message has no content key.
    EXPECT_EQ(prettyJson(request.body), prettyJson(R"json({
      "model": "gpt-test",
      "messages": [
        {"role": "system", "content": "Eres un asistente."},
        {"role": "user", "content": "¿Cuánto gasté en marzo?"},
        {"role": "assistant", "tool_calls": [{"id": "call_1", "type": "function",
          "function": {"name": "get_monthly_summary", "arguments": "{\"month\":\"2025-03\"}"}}]},
        {"role": "tool", "content": "{income: 10.0, expenses: 4.5}", "tool_call_id": "call_1"},
        {"role": "assistant", "content": "Gastaste $4.50."},
        {"role": "user", "content": "¿Y en abril?"}
      ],
      "stream": true, "temperature": 0.3,
      "tools": [
        {"type": "function", "function": {"name": "get_monthly_summary", "description": "Resumen del mes",
          "parameters": {"type": "object", "properties": {"month": {"type": "string", "pattern": "^\\d{4}-\\d{2}$"}},
                         "required": ["month"]},
          "strict": false}},
        {"type": "function", "function": {"name": "search_transactions", "description": "Busca movimientos",
          "parameters": {"type": "object", "properties": {"type": {"type": "string", "enum": ["expense", "income"]},
                         "limit": {"type": "number"}, "only_paid": {"type": "boolean"}}},
          "strict": false}}
      ]})json"));
}

TEST(OpenAiProvider, SendsEmptyIdentifiersAndNoToolsWhereThereAreNone) {
    ScriptedService service;
    // The end marker alone is a valid answer without pieces, and the call below must not throw on
    // it.
    service.answer(eventStream({kDone}));
    auto provider = providerFor(service.baseUrl());

    collectPieces(provider, {toolCallMessage("get_balance_overview", Json::object(), std::nullopt),
                             toolResultMessage(std::nullopt, std::nullopt, "sin datos")});

    // An absent id is sent as an empty string, so the keys "id" and "tool_call_id" stay in place.
    // Without tools, the "tools" key is left out instead of holding an empty array.
    EXPECT_EQ(prettyJson(service.lastRequest().body), prettyJson(R"json({
      "model": "gpt-test",
      "messages": [
        {"role": "assistant", "tool_calls": [{"id": "", "type": "function",
          "function": {"name": "get_balance_overview", "arguments": "{}"}}]},
        {"role": "tool", "content": "sin datos", "tool_call_id": ""}
      ],
      "stream": true, "temperature": 0.3})json"));
}

TEST(OpenAiProvider, StreamsEachTextDeltaAsAPieceAsItArrives) {
    FakeHttpServer fake;
    std::atomic<bool> lastHeldUntilFirstPiece{false};
    fake.server().Post("/v1/chat/completions", [&](const httplib::Request&, httplib::Response& response) {
        // The first chunk holds two events, the role delta with empty content and "Ho", and the
        // last holds "a" together with the end marker. Chunk borders and event borders therefore
        // do not coincide.
        respondInChunks(response, "text/event-stream",
                        {chunkEvent({{"role", "assistant"}, {"content", ""}}) + chunkEvent({{"content", "Ho"}}),
                         chunkEvent({{"content", "l"}}), chunkEvent({{"content", "a"}}) + kDone},
                        [&](std::size_t i) {
                            // Index 2 is the last chunk, held back until the listener has seen
                            // "Ho" or five seconds have passed.
                            if (i == 2) lastHeldUntilFirstPiece = fake.waitForRelease(5s);
                            return true;
                        });
    });
    fake.start();
    OpenAiProvider provider("gpt-test", kSecretKey, std::make_shared<CurlHttpClient>(), fake.baseUrl() + "/v1");

    std::vector<std::string> texts;
    provider.chat({userMessage("Saluda")}, {}, [&](const LlmResponse& piece) {
        texts.push_back(*piece.content);
        // Released on "Ho" and not on the first call, because the role delta already arrives as a
        // piece with an empty string.
        if (*piece.content == "Ho") fake.release();
        return true;
    });

    // The empty content of the role delta is passed on as a piece of its own, unlike an empty line
    // from Ollama, which is skipped.
    EXPECT_EQ(texts, (std::vector<std::string>{"", "Ho", "l", "a"}));
    EXPECT_TRUE(lastHeldUntilFirstPiece) << "the first piece was not handed over before the last was sent";
}

TEST(OpenAiProvider, AssemblesAToolCallFromItsFragments) {
    struct Case {
        std::string name;
        std::vector<std::string> events;
        ToolInvocation expected;
    };
    // In the first case the fragments "", {"mo, nth":"20 and 25-03"} join into
    // {"month":"2025-03"}; none of them is valid JSON alone, so parsing has to wait for the end of
    // the call. Argument text that is empty, broken or not an object, such as [1,2], becomes an
    // empty object while name and id are kept. Three cases have no end marker: finish_reason
    // "tool_calls" followed by the end of the body is enough.
    const std::vector<Case> cases = {
        {"arguments in three fragments",
         {chunkEvent(callFragment(0, "call_7", "get_monthly_summary", "")),
          chunkEvent(callFragment(0, std::nullopt, std::nullopt, "{\"mo")),
          chunkEvent(callFragment(0, std::nullopt, std::nullopt, "nth\":\"20")),
          chunkEvent(callFragment(0, std::nullopt, std::nullopt, "25-03\"}")), chunkEvent(Json::object(), "tool_calls"),
          kDone},
         {"get_monthly_summary", Json{{"month", "2025-03"}}, "call_7"}},
        {"no argument fragments",
         {chunkEvent(callFragment(0, "call_8", "get_balance_overview", "")), chunkEvent(Json::object(), "tool_calls")},
         {"get_balance_overview", Json::object(), "call_8"}},
        {"arguments that are not JSON",
         {chunkEvent(callFragment(0, "call_9", "get_debts", "{month: marzo")), chunkEvent(Json::object(), "tool_calls")},
         {"get_debts", Json::object(), "call_9"}},
        {"arguments that are not an object",
         {chunkEvent(callFragment(0, "call_10", "get_debts", "[1,2]")), chunkEvent(Json::object(), "tool_calls")},
         {"get_debts", Json::object(), "call_10"}},
        {"two calls in one answer: the first, with its own arguments",
         {chunkEvent(callFragment(0, "call_a", "get_monthly_summary", "")),
          chunkEvent(callFragment(0, std::nullopt, std::nullopt, "{\"month\":\"2025-03\"}")),
          chunkEvent(callFragment(1, "call_b", "search_transactions", "")),
          chunkEvent(callFragment(1, std::nullopt, std::nullopt, "{\"limit\":5}")),
          chunkEvent(Json::object(), "tool_calls"), kDone},
         {"get_monthly_summary", Json{{"month", "2025-03"}}, "call_a"}},
    };
    ScriptedService service;
    // One provider runs all the cases, so fragments must not survive from one chat into the next.
    auto provider = providerFor(service.baseUrl());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.answer(eventStream(c.events));
        const auto pieces = collectPieces(provider, {userMessage("?")}, twoTools());
        // Exactly one piece even when the answer holds two calls: call_a is reported, and the
        // fragments with index 1 must not leak into its arguments.
        ASSERT_EQ(pieces.size(), 1u);
        ASSERT_TRUE(pieces[0].toolInvocation);
        EXPECT_EQ(pieces[0].toolInvocation->name, c.expected.name);
        // Comparing the dumped text also pins the type: an empty object reads {} where null or an
        // empty array would read differently.
        EXPECT_EQ(pieces[0].toolInvocation->arguments.dump(), c.expected.arguments.dump());
        EXPECT_EQ(pieces[0].toolInvocation->id, c.expected.id);
    }
}

TEST(OpenAiProvider, StopsWhenTheListenerStops) {
    ScriptedService service;
    // The server falls silent before the second event, so a provider that read on after the
    // listener returned false would be caught in the stall.
    service.answer({.contentType = "text/event-stream",
                    .chunks = {chunkEvent({{"content", "uno"}}), chunkEvent({{"content", "dos"}}), kDone},
                    .stallBeforeChunk = 1});
    auto provider = providerFor(service.baseUrl());
    int calls = 0;
    const auto started = std::chrono::steady_clock::now();
    provider.chat({userMessage("?")}, {}, [&](const LlmResponse&) {
        ++calls;
        // Returning false asks for the end of the chat. It is an ordinary way to finish, so chat
        // is expected to return without throwing.
        return false;
    });
    EXPECT_EQ(calls, 1);
    // The limits are the defaults here, so a quick return has to come from the listener's answer
    // and not from a shortened timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
}

TEST(OpenAiProvider, MapsStatusesAndNetworkFailuresToAiExceptions) {
    struct Case {
        std::string name;
        ScriptedAnswer answer;
        AiException chat;
        std::optional<AiException> test;  // none: testConnection reads no stream
    };
    // The service repeats the key inside its message. For a 401 the expected exception is built
    // from the provider name alone, so none of this text reaches it.
    const std::string invalidKey =
        R"({"error":{"message":"Incorrect API key provided: )" + kSecretKey +
        R"(.","type":"invalid_request_error","param":null,"code":"invalid_api_key"}})";
    const std::string serverError = R"({"error":{"message":"The server had an error. Key )" + kSecretKey + R"("}})";
    // The expected text shows both steps applied to serverError: the message is taken out of the
    // JSON body, then the key in it is replaced by ***.
    const auto unknown500 = AiException::unknown("OpenAI 500: The server had an error. Key ***");
    // The 403 body is an empty object, so the status alone must lead to invalidApiKey. A body that
    // is not JSON is used as the message itself, as in "OpenAI 529: overloaded". An error event
    // arrives inside a stream that began normally, so its text has no status number: "OpenAI: rate
    // limited".
    const std::vector<Case> cases = {
        {"401", {.status = 401, .chunks = {invalidKey}}, AiException::invalidApiKey("OpenAI"),
         AiException::invalidApiKey("OpenAI")},
        {"403", {.status = 403, .chunks = {"{}"}}, AiException::invalidApiKey("OpenAI"),
         AiException::invalidApiKey("OpenAI")},
        {"500, key echoed", {.status = 500, .chunks = {serverError}}, unknown500, unknown500},
        {"529 without a JSON body", {.status = 529, .chunks = {"overloaded"}}, AiException::unknown("OpenAI 529: overloaded"),
         AiException::unknown("OpenAI 529: overloaded")},
        {"closes mid stream", {.contentType = "text/event-stream", .chunks = {chunkEvent({{"content", "a"}}), kDone},
                               .closeBeforeChunk = 1},
         AiException::noInternet(), AiException::noInternet()},
        {"error event in the stream",
         eventStream({"data: {\"error\":{\"message\":\"rate limited\",\"type\":\"server_error\"}}\n\n"}),
         AiException::unknown("OpenAI: rate limited"), std::nullopt},
    };
    ScriptedService service;
    // Just the connection test is shortened to 300 ms; chat runs with its default limits.
    auto provider = providerFor(service.baseUrl(), {.test = exchangeWithin(300ms)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is set once per case and served to both calls, first to chat and then to
        // testConnection.
        service.answer(c.answer);
        EXPECT_EQ(aiFailureOf([&] { collectPieces(provider, {userMessage("?")}); }), c.chat);
        if (c.test) {
            EXPECT_EQ(aiFailureOf([&] { provider.testConnection(); }), *c.test);
        }
    }

    // The body would be a valid model list, so the timeout can only come from the response head
    // being held back.
    service.answer({.chunks = {R"({"object":"list","data":[]})"}, .stallBeforeHead = true});
    EXPECT_EQ(aiFailureOf([&] { provider.testConnection(); }), AiException::timeout());

    // With no server listening, chat and the connection test must report the same exception.
    auto unreachable = providerFor(nobodyListening());
    EXPECT_EQ(aiFailureOf([&] { collectPieces(unreachable, {userMessage("?")}); }), AiException::noInternet());
    EXPECT_EQ(aiFailureOf([&] { unreachable.testConnection(); }), AiException::noInternet());
    // The comparisons above use exception values; this one pins the Spanish text itself, including
    // where the provider name goes.
    EXPECT_EQ(AiException::invalidApiKey("OpenAI").message(), "API key inválida de OpenAI. Verifica en Settings.");
}

TEST(OpenAiProvider, TestsTheConnectionByListingTheModels) {
    ScriptedService service;
    // The listed model is not the configured "gpt-test", and the test must still pass: it does not
    // look for its own model in the list.
    service.answer({.chunks = {R"({"object":"list","data":[{"id":"gpt-4o-mini","object":"model"}]})"}});
    auto provider = providerFor(service.baseUrl());

    EXPECT_NO_THROW(provider.testConnection());

    const auto request = service.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/v1/models");
    // The key has to go with this request as well, otherwise the test could not detect a rejected
    // one.
    EXPECT_EQ(request.header("Authorization"), "Bearer " + kSecretKey);
}

}  // namespace
}  // namespace lumarest
