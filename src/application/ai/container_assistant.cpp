/*
 * Builds the assistant's conversation from the container's settings, key store, tools and clock,
 * and keeps it for later calls. The first conversation() reads the settings, finds a key, makes a
 * provider and wraps it in an orchestrator; invalidate() drops the result so that the next call
 * repeats those steps. The mutex guards the kept pointer, not the questions asked through it.
 */
#include "application/ai/container_assistant.h"

#include "application/ai/chat_orchestrator.h"
#include "application/ai/llm_settings_reader.h"
#include "application/ai/system_prompt.h"
#include "application/ai/tools/container_tool_registry.h"
#include "application/providers/app_container.h"
#include "application/secrets/secure_api_key_store.h"
#include "data/llm/llm_provider_factory.h"

namespace lumarest {

namespace {

// The chat's side of an orchestrator and the provider it drives.
class OrchestratedConversation : public ChatConversation {
public:
    OrchestratedConversation(std::shared_ptr<LlmProvider> provider, std::string systemPrompt, ToolRegistry tools,
                             const Clock& clock)
        : usesKeywordRouter_(!provider->capabilities().contains(LlmCapability::functionCalling)),
          orchestrator_(std::move(provider), std::move(systemPrompt), std::move(tools), clock) {}

    void ask(const std::string& question, const AnswerListener& onAnswer) override {
        orchestrator_.sendMessage(question, onAnswer);
    }
    bool usesKeywordRouter() const override { return usesKeywordRouter_; }

private:
    // Must stay declared before orchestrator_: members initialise in declaration order, and the
    // capabilities have to be read before the provider is moved away.
    const bool usesKeywordRouter_;
    ChatOrchestrator orchestrator_;
};

}  // namespace

ContainerAssistant::ContainerAssistant(AppContainer& container, ProviderFactory makeProvider, KeyLookup preferredKey)
    : container_(container), makeProvider_(std::move(makeProvider)), preferredKey_(std::move(preferredKey)) {}

// conversation() calls this while holding mutex_, so it takes no lock itself.
LlmSettings ContainerAssistant::loadSettings() {
    return loadLlmSettings(container_.ledgerWorkerProvider(), container_.configRepositoryProvider());
}

std::shared_ptr<ChatConversation> ContainerAssistant::conversation() {
    // Held for the whole build, so two simultaneous callers share one conversation, and
    // invalidate() waits for a build in progress.
    std::lock_guard lock(mutex_);
    if (conversation_) return conversation_;
    const LlmSettings settings = loadSettings();
    // A preferred key wins over the secure store. Ollama skips the store, so without a preferred
    // key its factory call gets no key at all.
    std::optional<std::string> apiKey = preferredKey_ ? preferredKey_(settings.providerType) : std::nullopt;
    if (!apiKey && settings.providerType != LlmProviderType::ollama)
        apiKey = container_.secureApiKeyStoreProvider().get(std::string(nameOf(settings.providerType)));
    std::shared_ptr<LlmProvider> provider = makeProvider_(settings, apiKey);
    // Thrown before conversation_ is set, so the next call reads the settings and key again.
    if (!provider) throw ChatUnavailable(LlmProviderNotConfigured(settings.providerType).what());
    conversation_ = std::make_shared<OrchestratedConversation>(std::move(provider), buildSystemPrompt(settings.languageCode),
                                                               toolRegistryFor(container_), container_.clockProvider());
    return conversation_;
}

std::unique_ptr<LlmProvider> ContainerAssistant::makeProvider(const LlmSettings& settings,
                                                              const std::optional<std::string>& apiKey) {
    return makeProvider_(settings, apiKey);
}

void ContainerAssistant::invalidate() {
    std::lock_guard lock(mutex_);
    // Releases only this reference: a caller still holding the conversation can finish its
    // question with the old settings.
    conversation_.reset();
}

ContainerAssistant::ProviderFactory providersThrough(std::shared_ptr<HttpClient> http, LlmEndpoints endpoints) {
    // The closure owns the client and endpoints, so they live as long as the factory, and its
    // providers are all built with the same client.
    return [http = std::move(http), endpoints = std::move(endpoints)](const LlmSettings& settings,
                                                                      const std::optional<std::string>& apiKey) {
        return buildLlmProvider(settings, apiKey, http, endpoints);
    };
}

}  // namespace lumarest
