#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "presentation/shared/assistant_services.h"

namespace lumarest {

class AppContainer;

// The assistant over the container's shared objects: the settings read on the
// ledger worker, the key from the secure store, the provider from `makeProvider`
// (the provider factory), and one orchestrator kept until invalidate(), so the
// conversation's history lasts while the chat screen is closed and reopened.
class ContainerAssistant : public AssistantServices {
public:
    // Yields the provider `settings` select with `apiKey`, or nothing when they lack the key or URL.
    using ProviderFactory =
        std::function<std::unique_ptr<LlmProvider>(const LlmSettings& settings, const std::optional<std::string>& apiKey)>;

    ContainerAssistant(AppContainer& container, ProviderFactory makeProvider);

    LlmSettings loadSettings() override;
    std::shared_ptr<ChatConversation> conversation() override;
    std::unique_ptr<LlmProvider> makeProvider(const LlmSettings& settings,
                                              const std::optional<std::string>& apiKey) override;
    void invalidate() override;

private:
    AppContainer& container_;
    const ProviderFactory makeProvider_;
    std::mutex mutex_;
    std::shared_ptr<ChatConversation> conversation_;  // guarded by mutex_
};

}  // namespace lumarest
