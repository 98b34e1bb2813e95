#pragma once

#include <string_view>

#include "domain/ai/llm_settings.h"

namespace lumarest {

class ConfigRepository;
class LedgerWorker;

// The `config` keys of the assistant settings.
inline constexpr std::string_view kLlmProviderTypeKey = "llm_provider_type";
inline constexpr std::string_view kLlmModelNameKey = "llm_model_name";
inline constexpr std::string_view kOllamaUrlKey = "ollama_url";
inline constexpr std::string_view kLanguageCodeKey = "language_code";

// Reads the four keys, in the order provider type, language, model name, Ollama
// URL, and applies the defaults: gemini for an absent or unknown provider type,
// "es" for an absent language, and no model name / URL for an absent or blank
// text (stored texts are trimmed on the way in). Run inside a ledger job.
LlmSettings readLlmSettings(ConfigRepository& config);

// readLlmSettings as one read job on the worker; blocks until it is done.
LlmSettings loadLlmSettings(LedgerWorker& worker, ConfigRepository& config);

}  // namespace lumarest
