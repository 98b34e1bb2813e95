#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "domain/enums/enums.h"

namespace lumarest {

// What a provider declares it can do. Only functionCalling is consulted: without
// it the orchestrator picks the tool by keywords.
enum class LlmCapability { chat, functionCalling, streaming };

// Stored in the `config` table and used as a key (secure-store key suffix) by its name.
enum class LlmProviderType { gemini, anthropic, openai, ollama };

template <>
struct EnumNames<LlmCapability> {
    static constexpr std::string_view kTypeName = "LlmCapability";
    static constexpr std::array<std::string_view, 3> kNames = {"chat", "functionCalling", "streaming"};
};
template <>
struct EnumNames<LlmProviderType> {
    static constexpr std::string_view kTypeName = "LlmProviderType";
    static constexpr std::array<std::string_view, 4> kNames = {"gemini", "anthropic", "openai", "ollama"};
};

// The models used when no model name is stored (also the ones the settings
// screen tests a cloud key with). Gemini always uses its own.
inline constexpr const char* kDefaultAnthropicModel = "claude-3-5-sonnet-20241022";
inline constexpr const char* kDefaultOpenAiModel = "gpt-4o-mini";
inline constexpr const char* kDefaultOllamaModel = "llama3";

// The assistant settings as read from the `config` table.
struct LlmSettings {
    LlmProviderType providerType = LlmProviderType::gemini;
    std::optional<std::string> modelName;  // never an empty text
    std::optional<std::string> ollamaUrl;  // never an empty text
    std::string languageCode = "es";

    bool operator==(const LlmSettings&) const = default;
};

// Secure-store key of a provider type's API key: "llm_api_key_openai".
inline std::string apiKeyStoreKey(LlmProviderType type) { return "llm_api_key_" + std::string(nameOf(type)); }

}  // namespace lumarest
