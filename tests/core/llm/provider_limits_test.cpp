// Every provider's requests end within their limits, refuse an answer past
// its bound, and never send a key over plain http:// to another machine.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "data/llm/cloud/anthropic_provider.h"
#include "data/llm/cloud/gemini_provider.h"
#include "data/llm/cloud/openai_provider.h"
#include "data/llm/local/ollama_provider.h"
#include "provider_test_support.h"

namespace lumarest {
namespace {

using namespace std::chrono_literals;
using namespace testing;

// The refusal test spells this bound out as "1 KiB" in the text it expects, so the two must change
// together.
constexpr std::uint64_t kBound = 1024;

// Starts from the real streaming limits and shortens the waits a scripted stall can hit, so a
// stalled chat ends after about 300 ms. Limits that are not set here keep their production values.
HttpLimits shortStreamedChat() {
    HttpLimits limits = streamedChatLimits();
    limits.firstBodyByte = 300ms;
    limits.betweenChunks = 300ms;
    limits.maxBodyBytes = kBound;
    return limits;
}

HttpLimits shortExchange() {
    HttpLimits limits = exchangeWithin(300ms);
    limits.maxBodyBytes = kBound;
    return limits;
}

// One provider, its limits shortened, and two pieces of an answer in its own format.
struct ProviderUnderTest {
    std::string name;
    std::function<std::unique_ptr<LlmProvider>(const std::string& baseUrl)> make;
    std::string contentType;
    std::vector<std::string> answerInTwoPieces;
};

std::vector<ProviderUnderTest> providers() {
    // The client is captured by value as a shared pointer in each maker, because the makers
    // outlive this function and build their providers later.
    auto http = std::make_shared<CurlHttpClient>();
    // The blank line closes a server-sent event, so this piece is complete by itself and can be
    // sent any number of times. The Ollama piece ends in a single newline for the same reason, as
    // its format is one JSON object per line.
    const std::string sse = "data: {\"choices\":[{\"index\":0,\"delta\":{\"content\":\"a\"}}]}\n\n";
    const std::string gemini = "data: {\"candidates\":[{\"content\":{\"parts\":[{\"text\":\"a\"}]}}]}\n\n";
    const std::string ollama = "{\"message\":{\"role\":\"assistant\",\"content\":\"a\"},\"done\":false}\n";
    return {
        {"Anthropic",
         [http](const std::string& url) {
             // This chat is a plain exchange, not a stream, so its two pieces are halves of one
             // JSON document: cut after the first, the body cannot be parsed.
             return std::make_unique<AnthropicProvider>(kSecretKey, "claude-test", http, url,
                                                        AnthropicLimits{shortExchange(), shortExchange()});
         },
         "application/json",
         {"{\"content\":[{\"type\":\"text\",", "\"text\":\"a\"}]}"}},
        {"OpenAI",
         [http](const std::string& url) {
             // This provider's base URL carries the version path. The scripted service matches any
             // path, so the same answer reaches it.
             return std::make_unique<OpenAiProvider>("gpt-test", kSecretKey, http, url + "/v1",
                                                     OpenAiLimits{shortStreamedChat(), shortExchange()});
         },
         "text/event-stream",
         {sse, sse}},
        {"Gemini",
         [http](const std::string& url) {
             return std::make_unique<GeminiProvider>(kSecretKey, http, url,
                                                     GeminiLimits{shortStreamedChat(), shortExchange()});
         },
         "text/event-stream",
         {gemini, gemini}},
        {"Ollama",
         [http](const std::string& url) {
             // Ollama's wait for an answer is shortened through firstByte, where the streamed
             // limits above set firstBodyByte.
             HttpLimits chat = ollamaChatLimits();
             chat.firstByte = 300ms;
             chat.betweenChunks = 300ms;
             chat.maxBodyBytes = kBound;
             return std::make_unique<OllamaProvider>(url, "llama-test", http, OllamaLimits{chat, shortExchange()});
         },
         "application/x-ndjson",
         {ollama, ollama}},
    };
}

// What `action` threw: an AiException's message, or another error's text.
std::string failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const AiException& e) {
        // The raw text is added only when there is some. Comparing with a bare message therefore
        // also checks that the exception carries no raw text.
        return e.message() + (e.raw().empty() ? "" : " [" + e.raw() + "]");
    } catch (const std::exception& e) {
        return std::string("other: ") + e.what();
    }
    return "no failure";
}

TEST(ProviderLimits, AServiceThatStallsEndsTheRequestWithinItsLimit) {
    const std::string timeout = AiException::timeout().message();
    for (const auto& p : providers()) {
        SCOPED_TRACE(p.name);
        ScriptedService service;
        auto provider = p.make(service.baseUrl());
        const std::string notThere = AiException::ollamaNotDetected(service.baseUrl()).message();
        // In the first case the service waits before sending the status line, so its chunk is not
        // sent while it stalls. In the second, chunk 0 goes out and the wait comes before chunk 1,
        // so the provider has already begun reading a valid answer.
        const struct {
            std::string name;
            ScriptedAnswer answer;
        } stalls[] = {
            {"accepts and never answers", {.chunks = {"{}"}, .stallBeforeHead = true}},
            {"stops mid-body", {.contentType = p.contentType, .chunks = p.answerInTwoPieces, .stallBeforeChunk = 1}},
        };
        for (const auto& stall : stalls) {
            SCOPED_TRACE(stall.name);
            service.answer(stall.answer);
            auto started = std::chrono::steady_clock::now();
            EXPECT_EQ(failureOf([&] { collectPieces(*provider, {userMessage("?")}); }), timeout);
            // Two seconds leaves a slow machine ample room over the 300 ms limits. The clock
            // restarts before the connection test, so the chat's wait is not counted twice.
            EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);

            started = std::chrono::steady_clock::now();
            // Ollama's test reports any failure as a server that is not there.
            EXPECT_EQ(failureOf([&] { provider->testConnection(); }), p.name == "Ollama" ? notThere : timeout);
            EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
        }
    }
}

TEST(ProviderLimits, AnAnswerPastItsBoundIsRefusedUnread) {
    for (const auto& p : providers()) {
        SCOPED_TRACE(p.name);
        ScriptedService service;
        auto provider = p.make(service.baseUrl());
        // Endless text: the bound, not the service, ends it.
        std::vector<std::string> pieces(200, p.answerInTwoPieces.back());
        // Restores the opening half that Anthropic's document needs; for the others both pieces
        // are equal. Even that shortest body has 27 + 199 * 13 = 2614 bytes, well past the bound
        // of 1024.
        pieces.front() = p.answerInTwoPieces.front();
        service.answer({.contentType = p.contentType, .chunks = pieces});
        // The address is the service's own, without the "/v1" that OpenAI was given, so the
        // message has to name the server and not the full base URL.
        const std::string refusal =
            "La respuesta de " + service.baseUrl() + " supera el tamaño admitido (1 KiB); no se leyó entera.";
        // Ollama passes on what is not a connection failure; the chat shows it as an unexpected error.
        const std::string expected = p.name == "Ollama" ? "other: " + refusal
                                                        : AiException::unknown("").message() + " [" + refusal + "]";
        EXPECT_EQ(failureOf([&] { collectPieces(*provider, {userMessage("?")}); }), expected);
    }
}

TEST(ProviderLimits, KeysGoOnlyOverHttpsOrToThisMachineWhileOllamaMayUseTheLocalNetwork) {
    // A documentation address: nothing answers there, so any attempt would wait out a limit.
    const std::string lan = "http://192.0.2.1";
    for (const auto& p : providers()) {
        SCOPED_TRACE(p.name);
        auto provider = p.make(lan);
        const auto started = std::chrono::steady_clock::now();
        if (p.name == "Ollama") {
            // Ollama is sent no key, so plain http is accepted and the connection is really tried.
            // The expected error is the one for an unreachable network address, not the refusal of
            // an insecure one.
            EXPECT_EQ(failureOf([&] { provider->testConnection(); }), AiException::lanUnreachable(lan).message());
            continue;
        }
        const std::string refused = AiException::insecureEndpoint(lan).message();
        EXPECT_EQ(failureOf([&] { collectPieces(*provider, {userMessage("?")}); }), refused);
        EXPECT_EQ(failureOf([&] { provider->testConnection(); }), refused);
        // The time covers both calls and stays under the 300 ms limits, so even one attempt that
        // waited out its limit would fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 250ms) << "a connection was attempted";
    }
}

}  // namespace
}  // namespace lumarest
