#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "application/ai/assistant_services.h"
#include "platform/llm_endpoints.h"

namespace lumarest {

class AppContainer;
class HttpClient;

// The assistant over the container's shared objects: the settings read on the
// ledger worker, the key from the secure store, the provider from `makeProvider`
// (the provider factory), and one orchestrator kept until invalidate(), so the
// conversation's history lasts while the chat screen is closed and reopened.
// The chat screen and `lumarest-cli ask` both talk through it.
class ContainerAssistant : public AssistantServices {
public:
    // Yields the provider `settings` select with `apiKey`, or nothing when they lack the key or URL.
    using ProviderFactory =
        std::function<std::unique_ptr<LlmProvider>(const LlmSettings& settings, const std::optional<std::string>& apiKey)>;
    // A key for the provider that comes before the stored one, or nothing.
    using KeyLookup = std::function<std::optional<std::string>(LlmProviderType provider)>;

    ContainerAssistant(AppContainer& container, ProviderFactory makeProvider, KeyLookup preferredKey = {});

    LlmSettings loadSettings() override;
    std::shared_ptr<ChatConversation> conversation() override;
    std::unique_ptr<LlmProvider> makeProvider(const LlmSettings& settings,
                                              const std::optional<std::string>& apiKey) override;
    void invalidate() override;

private:
    AppContainer& container_;
    const ProviderFactory makeProvider_;
    const KeyLookup preferredKey_;
    std::mutex mutex_;
    std::shared_ptr<ChatConversation> conversation_;  // guarded by mutex_
};

// The providers the program talks to: each through `http`, at `endpoints`.
ContainerAssistant::ProviderFactory providersThrough(std::shared_ptr<HttpClient> http, LlmEndpoints endpoints);

}  // namespace lumarest
