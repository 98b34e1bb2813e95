/*
 * Tests queue answers with script() or scriptText(), then hand the provider to the code under
 * test. Each chat() call records its request, takes the oldest queued answer and feeds its pieces
 * to the listener until they run out or the listener returns false. Afterwards the test reads the
 * public requests list.
 */
#pragma once

// A model provider that plays back scripted answers, one per chat() call, and
// records what it was sent. Stands in for the remote services, whose own
// clients are tested against loopback fakes.

#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "domain/ai/llm_provider.h"

namespace lumarest::testing {

class ScriptedProvider : public LlmProvider {
public:
    // An Answer with neither pieces nor failure makes chat() return normally without calling the
    // listener.
    struct Answer {
        std::vector<LlmResponse> pieces{};
        // Thrown after the pieces, when set.
        std::function<void()> failure{};
    };
    struct Request {
        std::vector<ChatMessage> conversation;
        std::vector<std::string> toolNames;
        std::size_t piecesDelivered = 0;
        bool stoppedByListener = false;
    };

    explicit ScriptedProvider(std::set<LlmCapability> capabilities = {LlmCapability::chat,
                                                                       LlmCapability::functionCalling})
        : capabilities_(std::move(capabilities)) {}

    void script(Answer answer) { answers_.push_back(std::move(answer)); }
    void scriptText(std::vector<std::string> fragments) {
        Answer answer;
        for (auto& f : fragments) answer.pieces.push_back(LlmResponse::text(std::move(f)));
        script(std::move(answer));
    }

    void chat(const std::vector<ChatMessage>& conversation, const std::vector<std::shared_ptr<const LlmTool>>& tools,
              const PieceListener& onPiece) override {
        Request request{conversation, {}};
        for (const auto& tool : tools) request.toolNames.push_back(tool->name());
        // Recorded before the queue is checked, so a call that finds no answer still shows up in
        // requests. The list holds a copy, which is why the counters below go through
        // requests.back() and not through the local.
        requests.push_back(request);
        if (answers_.empty()) throw std::logic_error("no scripted answer left");
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        for (const auto& piece : answer.pieces) {
            ++requests.back().piecesDelivered;
            if (!onPiece(piece)) {
                requests.back().stoppedByListener = true;
                return;
            }
        }
        // Reached only when the listener accepted every piece, so a listener that stops early
        // never sees the failure.
        if (answer.failure) answer.failure();
    }
    void testConnection() override {}
    std::set<LlmCapability> capabilities() const override { return capabilities_; }

    std::vector<Request> requests;

private:
    std::set<LlmCapability> capabilities_;
    std::deque<Answer> answers_;
};

}  // namespace lumarest::testing
