// A model's tool arguments are outside input: nested past the bound, they are
// refused unread, the model gets the tool's Spanish error, and the chat goes on.

#include <gtest/gtest.h>

#include <deque>
#include <mutex>

#include "application/ai/chat_orchestrator.h"
#include "application/ai/system_prompt.h"
#include "application/ai/tools/container_tool_registry.h"
#include "core/reports/report_fixture.h"
#include "data/llm/cloud/anthropic_answer.h"
#include "data/llm/cloud/anthropic_provider.h"
#include "data/llm/cloud/gemini_stream_reader.h"
#include "data/llm/cloud/openai_stream_reader.h"
#include "platform/curl_http_client.h"
#include "support/fake_http_server.h"

namespace lumarest {
namespace {

using Json = nlohmann::ordered_json;

const std::string kRefusal =
    "Argumentos rechazados sin leerlos. El JSON anida más de 64 niveles de objetos o listas.";

// Opens and closes the same number of arrays, so the text is valid JSON and only its depth can be
// refused: `nestedArrays(2)` gives `[[]]`.
std::string nestedArrays(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// `input` is spliced in as raw JSON, not as a quoted string, so its nesting is part of the answer
// body that the reader has to get through.
std::string anthropicToolUse(const std::string& input) {
    return R"({"content":[{"type":"tool_use","id":"toolu_1","name":"get_debt_summary","input":)" + input + "}]}";
}

// The tool call each provider's reader makes of an answer whose arguments are `arguments` (JSON text).
std::vector<std::pair<std::string, ToolInvocation>> callsReadFrom(const std::string& arguments) {
    std::vector<std::pair<std::string, ToolInvocation>> calls;
    calls.emplace_back("Anthropic", *readAnthropicAnswer(anthropicToolUse(arguments)).toolInvocation);

    GeminiStreamReader gemini;
    const auto geminiPieces = gemini.read(
        R"({"candidates":[{"content":{"parts":[{"functionCall":{"name":"get_debt_summary","args":)" + arguments +
        "}}]}}]}");
    calls.emplace_back("Gemini", *geminiPieces.at(0).toolInvocation);

    OpenAiStreamReader openai;
    // Here the arguments are a JSON string inside the fragment: `dump()` escapes them, so the
    // fragment stays shallow and the nesting shows only when the string is parsed.
    const Json fragment = {{"choices", Json::array({{{"index", 0},
                                                     {"delta", {{"tool_calls", Json::array({{{"index", 0},
                                                                                             {"id", "call_1"},
                                                                                             {"function",
                                                                                              {{"name", "get_debt_summary"},
                                                                                               {"arguments", arguments}}}}})}}}}})}};
    // The result of this read is ignored: the call is taken from the next read, whose
    // `finish_reason` ends the collected fragments.
    openai.read(fragment.dump());
    const auto openaiPieces = openai.read(R"({"choices":[{"index":0,"delta":{},"finish_reason":"tool_calls"}]})");
    calls.emplace_back("OpenAI", *openaiPieces.at(0).toolInvocation);
    return calls;
}

TEST(HostileToolArguments, EachProviderRefusesArgumentsNestedTooDeepButKeepsTheCall) {
    // A million levels could exhaust the stack of a recursive parser, so the depth must be caught
    // before any such parse. The name survives and the arguments become an empty object.
    for (const auto& [provider, call] : callsReadFrom(R"({"x":)" + nestedArrays(1'000'000) + "}")) {
        SCOPED_TRACE(provider);
        EXPECT_EQ(call.name, "get_debt_summary");
        EXPECT_EQ(call.arguments, Json::object());
        EXPECT_EQ(call.argumentsRefusal, kRefusal);
    }
    // Five levels, counting the outer object, are well inside the bound of 64, so the arguments
    // come through unchanged and no refusal is set.
    for (const auto& [provider, call] : callsReadFrom(R"({"x":[[{"y":[1]}]]})")) {
        SCOPED_TRACE(provider);
        EXPECT_EQ(call.arguments.dump(), R"({"x":[[{"y":[1]}]]})");
        EXPECT_FALSE(call.argumentsRefusal);
    }
}

// An Anthropic Messages endpoint answering each request with the next scripted body.
class QueuedAnthropic {
public:
    // The route is registered before `start()`, so no request can arrive without a handler. It
    // captures `this`, so the object must stay where it was built.
    QueuedAnthropic() {
        fake_.server().Post("/v1/messages", [this](const httplib::Request& request, httplib::Response& response) {
            fake_.record(request);
            // Requests are handled on the server's thread while the test queues answers from its
            // own, so both sides take the lock.
            std::lock_guard lock(mutex_);
            // With nothing queued the reply is a valid message without content, as calling
            // `front()` on an empty deque is undefined.
            response.set_content(answers_.empty() ? R"({"content":[]})" : answers_.front(), "application/json");
            if (!answers_.empty()) answers_.pop_front();
        });
        fake_.start();
    }
    void then(std::string body) {
        std::lock_guard lock(mutex_);
        answers_.push_back(std::move(body));
    }
    std::string baseUrl() const { return fake_.baseUrl(); }
    std::vector<testing::ReceivedRequest> requests() const { return fake_.requests(); }

private:
    testing::FakeHttpServer fake_;
    std::mutex mutex_;
    std::deque<std::string> answers_;
};

std::string anthropicText(const std::string& text) {
    return Json{{"content", Json::array({{{"type", "text"}, {"text", text}}})}}.dump();
}

class HostileToolArgumentsChat : public testing::ReportTest {};

TEST_F(HostileToolArgumentsChat, TheModelGetsTheToolsSpanishErrorAndTheChatGoesOn) {
    setToday({2025, 3, 15});
    QueuedAnthropic service;
    // Three bodies for two questions: the first question uses the tool request and the reply to
    // the refusal, the second only the last body.
    service.then(anthropicToolUse(R"({"month":)" + nestedArrays(1'000'000) + "}"));
    service.then(anthropicText("No pude leer esos argumentos."));
    service.then(anthropicText("No tienes deudas."));
    ChatOrchestrator chat(std::make_shared<AnthropicProvider>("sk-test", "claude-test",
                                                              std::make_shared<CurlHttpClient>(), service.baseUrl()),
                          buildSystemPrompt("es"), toolRegistryFor(*container), *clock);

    std::string shown;
    chat.sendMessage("¿Cuánto debo?", [&](const std::string& soFar) {
        shown = soFar;
        return true;
    });
    EXPECT_EQ(shown, "No pude leer esos argumentos.");
    const auto& history = chat.history();
    ASSERT_EQ(history.size(), 5u);
    // The refused arguments are stored as an empty object, so the deep value is not kept in the
    // history.
    EXPECT_EQ(history[2].requestedToolCall->arguments, Json::object());
    EXPECT_EQ(history[3].role, ChatRole::tool);
    EXPECT_EQ(history[3].content, "Error: " + kRefusal);
    // The refusal went back to the model as the tool's result.
    const auto second = Json::parse(service.requests().at(1).body);
    // `messages` has no system prompt, so the history's index 3 is index 2 here, after the
    // question and the assistant's call.
    EXPECT_EQ(second["messages"][2]["content"][0]["content"], "Error: " + kRefusal);

    chat.sendMessage("¿Y ahora?", [&](const std::string& soFar) {
        shown = soFar;
        return true;
    });
    EXPECT_EQ(shown, "No tienes deudas.");
    EXPECT_EQ(chat.history().back().content, "No tienes deudas.");
}

}  // namespace
}  // namespace lumarest
