#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "application/ai/assistant_services.h"
#include "domain/ai/ai_exception.h"

namespace lumarest::testing {

// A model service on 127.0.0.1: each answer is a chunked stream of text
// fragments. After the first fragment it holds the rest until release() (or
// until the client gives up), so a test can see the first piece arrive while
// the last one is still unsent.
class LoopbackAnswerServer {
public:
    LoopbackAnswerServer() {
        server_.Get("/answer", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                const std::vector<std::string> fragments = answer();
                for (size_t i = 0; i < fragments.size(); ++i) {
                    if (i == 1 && !waitForRelease()) break;
                    if (!sink.write(fragments[i].data(), fragments[i].size())) return false;
                    ++sent_;
                }
                sink.done();
                return true;
            });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackAnswerServer() {
        release();
        server_.stop();
        thread_.join();
    }

    void setAnswer(std::vector<std::string> fragments) {
        std::lock_guard lock(mutex_);
        fragments_ = std::move(fragments);
    }
    // Lets the held fragments go.
    void release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        releasedCondition_.notify_all();
    }
    // The next answers hold their later fragments until release(), for `holdFor` at most.
    void holdAfterFirstFragment(std::chrono::milliseconds holdFor) {
        std::lock_guard lock(mutex_);
        released_ = false;
        holdFor_ = holdFor;
    }
    int fragmentsSent() const { return sent_; }
    int port() const { return port_; }

private:
    std::vector<std::string> answer() {
        std::lock_guard lock(mutex_);
        return fragments_;
    }
    bool waitForRelease() {
        std::unique_lock lock(mutex_);
        return releasedCondition_.wait_for(lock, holdFor_, [this] { return released_; });
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable releasedCondition_;
    std::vector<std::string> fragments_;
    bool released_ = true;
    std::chrono::milliseconds holdFor_{5000};
    std::atomic<int> sent_ = 0;
};

// A conversation whose answers stream from a LoopbackAnswerServer, with a
// silence limit between fragments: the timeout of a real provider.
class LoopbackConversation : public ChatConversation {
public:
    LoopbackConversation(int port, std::chrono::milliseconds silenceLimit, bool keywordRouter)
        : port_(port), silenceLimit_(silenceLimit), keywordRouter_(keywordRouter) {}

    void ask(const std::string& question, const AnswerListener& onAnswer) override {
        questions.push_back(question);
        httplib::Client client("127.0.0.1", port_);
        client.set_read_timeout(std::chrono::duration_cast<std::chrono::seconds>(silenceLimit_).count(),
                                std::chrono::duration_cast<std::chrono::microseconds>(silenceLimit_).count() % 1000000);
        std::string answer;
        const auto result = client.Get("/answer", [&](const char* data, size_t length) {
            answer.append(data, length);
            if (onAnswer(answer)) return true;
            stoppedByListener = true;
            return false;
        });
        if (stoppedByListener) return;
        if (result.error() == httplib::Error::Read) throw AiException::timeout();
        if (!result) throw AiException::unknown(httplib::to_string(result.error()));
    }
    bool usesKeywordRouter() const override { return keywordRouter_; }

    std::vector<std::string> questions;  // touched on the background worker only
    std::atomic<bool> stoppedByListener = false;

private:
    int port_;
    std::chrono::milliseconds silenceLimit_;
    bool keywordRouter_;
};

// A provider whose connection test succeeds or throws `failure`.
class ConnectionTestProvider : public LlmProvider {
public:
    explicit ConnectionTestProvider(std::exception_ptr failure) : failure_(std::move(failure)) {}
    void chat(const std::vector<ChatMessage>&, const std::vector<std::shared_ptr<const LlmTool>>&,
              const PieceListener&) override {}
    void testConnection() override {
        if (failure_) std::rethrow_exception(failure_);
    }
    std::set<LlmCapability> capabilities() const override { return {LlmCapability::chat}; }

private:
    std::exception_ptr failure_;
};

// The assistant as the screens see it, scripted by the test: fixed settings,
// one conversation (or the reason there is none), and connection tests that
// record what they were made from.
class ScriptedAssistant : public AssistantServices {
public:
    LlmSettings loadSettings() override {
        std::lock_guard lock(mutex);
        return settings;
    }
    std::shared_ptr<ChatConversation> conversation() override {
        std::lock_guard lock(mutex);
        if (unavailable) std::rethrow_exception(unavailable);
        return chat;
    }
    std::unique_ptr<LlmProvider> makeProvider(const LlmSettings& made, const std::optional<std::string>& apiKey) override {
        std::lock_guard lock(mutex);
        madeFrom.push_back({made, apiKey});
        return std::make_unique<ConnectionTestProvider>(testFailure);
    }
    void invalidate() override { ++invalidations; }

    struct Made {
        LlmSettings settings;
        std::optional<std::string> apiKey;
    };

    std::mutex mutex;
    LlmSettings settings;
    std::shared_ptr<ChatConversation> chat;
    std::exception_ptr unavailable;
    std::exception_ptr testFailure;
    std::vector<Made> madeFrom;
    std::atomic<int> invalidations = 0;
};

}  // namespace lumarest::testing
