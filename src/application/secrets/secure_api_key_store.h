#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lumarest {

class SecretStore;

// The model providers' API keys, each in the secure store under
// "llm_api_key_" + the provider type's name ("llm_api_key_openai").
class SecureApiKeyStore {
public:
    // The provider types that take a key; Ollama runs without one.
    static constexpr std::array<std::string_view, 3> kKeyedProviderTypes = {"gemini", "anthropic", "openai"};

    explicit SecureApiKeyStore(SecretStore& store) : store_(store) {}

    // The stored key of `providerType` (a type's name), trimmed; nothing when
    // none is stored or the stored text is blank, which counts as no key.
    std::optional<std::string> get(const std::string& providerType);
    // Stores `key` trimmed; a blank key stores the empty text.
    void set(const std::string& providerType, const std::string& key);
    void remove(const std::string& providerType);

    static std::string secretKeyFor(const std::string& providerType) { return "llm_api_key_" + providerType; }

private:
    SecretStore& store_;
};

}  // namespace lumarest
