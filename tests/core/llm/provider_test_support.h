#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "domain/ai/ai_exception.h"
#include "domain/ai/llm_provider.h"
#include "platform/curl_http_client.h"
#include "support/fake_http_server.h"

namespace lumarest {

// Failed expectations name the case and its raw text instead of bytes.
inline void PrintTo(const AiException& e, std::ostream* os) { *os << e.message() << " [" << e.raw() << "]"; }

}  // namespace lumarest

namespace lumarest::testing {

using Json = nlohmann::ordered_json;

// A key that must never appear in an error text.
inline const std::string kSecretKey = "sk-SECRET-0123456789";

inline ChatMessage systemMessage(std::string text) { return {ChatRole::system, std::move(text), {}, {}, {}, {}}; }
inline ChatMessage userMessage(std::string text) { return {ChatRole::user, std::move(text), {}, {}, {}, {}}; }
inline ChatMessage assistantMessage(std::string text) { return {ChatRole::assistant, std::move(text), {}, {}, {}, {}}; }
inline ChatMessage toolCallMessage(std::string tool, Json arguments, std::optional<std::string> id) {
    return {ChatRole::assistant, "", {}, {}, {}, ToolInvocationData{std::move(tool), std::move(arguments), std::move(id)}};
}
inline ChatMessage toolResultMessage(std::optional<std::string> tool, std::optional<std::string> callId, std::string text) {
    return {ChatRole::tool, std::move(text), {}, std::move(tool), std::move(callId), {}};
}

// A whole conversation as the orchestrator keeps it: the system prompt, a
// question, the model's tool call, the tool's result, the answer, and a
// second question.
inline std::vector<ChatMessage> conversationWithToolRound() {
    return {systemMessage("Eres un asistente."),
            userMessage("¿Cuánto gasté en marzo?"),
            toolCallMessage("get_monthly_summary", Json{{"month", "2025-03"}}, "call_1"),
            toolResultMessage("get_monthly_summary", "call_1", "{income: 10.0, expenses: 4.5}"),
            assistantMessage("Gastaste $4.50."),
            userMessage("¿Y en abril?")};
}

// A tool as the registry offers it; only its description is used here.
class DescribedTool final : public LlmTool {
public:
    DescribedTool(std::string name, std::string description, Json schema)
        : name_(std::move(name)), description_(std::move(description)), schema_(std::move(schema)) {}
    const std::string& name() const override { return name_; }
    const std::string& description() const override { return description_; }
    const Json& parametersSchema() const override { return schema_; }
    ToolResult execute(const Json&) const override { return ToolResult::error("not run in these tests"); }

private:
    std::string name_;
    std::string description_;
    Json schema_;
};

inline std::vector<std::shared_ptr<const LlmTool>> twoTools() {
    return {std::make_shared<DescribedTool>(
                "get_monthly_summary", "Resumen del mes",
                Json::parse(R"({"type":"object","properties":{"month":{"type":"string","pattern":"^\\d{4}-\\d{2}$"}},"required":["month"]})")),
            std::make_shared<DescribedTool>(
                "search_transactions", "Busca movimientos",
                Json::parse(R"({"type":"object","properties":{"type":{"type":"string","enum":["expense","income"]},"limit":{"type":"number"},"only_paid":{"type":"boolean"}}})"))};
}

// Every piece the provider hands over, listening to the end.
inline std::vector<LlmResponse> collectPieces(LlmProvider& provider, const std::vector<ChatMessage>& conversation,
                                              const std::vector<std::shared_ptr<const LlmTool>>& tools = {}) {
    std::vector<LlmResponse> pieces;
    provider.chat(conversation, tools, [&](const LlmResponse& piece) {
        pieces.push_back(piece);
        return true;
    });
    return pieces;
}

inline std::vector<std::string> textsOf(const std::vector<LlmResponse>& pieces) {
    std::vector<std::string> texts;
    for (const auto& piece : pieces) texts.push_back(piece.content.value_or("<no text>"));
    return texts;
}

// The AiException `action` raises (a test failure when it raises none or
// another type), checked never to carry the secret key.
inline std::optional<AiException> aiFailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const AiException& e) {
        EXPECT_EQ(e.message().find(kSecretKey), std::string::npos) << e.message();
        EXPECT_EQ(e.raw().find(kSecretKey), std::string::npos) << e.raw();
        return e;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "not an AiException: " << e.what();
        return std::nullopt;
    }
    ADD_FAILURE() << "no failure";
    return std::nullopt;
}

// The JSON text `body` re-printed, so that two bodies compare member by member, in order.
inline std::string prettyJson(const std::string& body) { return Json::parse(body).dump(2); }

// How a scripted answer misbehaves.
struct ScriptedAnswer {
    int status = 200;
    std::string contentType = "application/json";
    std::vector<std::string> chunks;
    bool stallBeforeHead = false;
    std::optional<std::size_t> stallBeforeChunk = std::nullopt;  // index; chunks.size() stalls before the end
    std::optional<std::size_t> closeBeforeChunk = std::nullopt;  // index: the connection drops there
};

// A fake remote service answering every GET and POST with the answer the test
// set last, recording the requests.
class ScriptedService {
public:
    ScriptedService() {
        auto serve = [this](const httplib::Request& request, httplib::Response& response) {
            fake_.record(request);
            this->serve(response);
        };
        fake_.server().Get(".*", serve);
        fake_.server().Post(".*", serve);
        fake_.start();
    }
    void answer(ScriptedAnswer answer) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
    }
    std::string baseUrl() const { return fake_.baseUrl(); }
    std::vector<ReceivedRequest> requests() const { return fake_.requests(); }
    ReceivedRequest lastRequest() const {
        auto all = fake_.requests();
        if (all.empty()) throw std::runtime_error("no request reached the fake");
        return all.back();
    }
    FakeHttpServer& fake() { return fake_; }

private:
    void serve(httplib::Response& response) {
        ScriptedAnswer answer;
        {
            std::lock_guard lock(mutex_);
            answer = answer_;
        }
        if (answer.stallBeforeHead) fake_.waitForRelease();
        response.status = answer.status;
        const bool misbehaves = answer.stallBeforeChunk || answer.closeBeforeChunk;
        if (!misbehaves && answer.chunks.size() <= 1) {
            response.set_content(answer.chunks.empty() ? "" : answer.chunks.front(), answer.contentType);
            return;
        }
        respondInChunks(response, answer.contentType, answer.chunks, [this, answer](std::size_t i) {
            if (answer.stallBeforeChunk == i) fake_.waitForRelease();
            return answer.closeBeforeChunk != i;
        });
    }

    FakeHttpServer fake_;
    std::mutex mutex_;
    ScriptedAnswer answer_;
};

// A base URL where nobody listens.
inline std::string nobodyListening() { return "http://127.0.0.1:" + std::to_string(unusedLoopbackPort()); }

}  // namespace lumarest::testing
