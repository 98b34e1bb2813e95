#pragma once

#include <QString>

#include <exception>

#include "domain/ai/llm_settings.h"

namespace lumarest {

// The provider's short label: "Gemini", "Anthropic", "OpenAI", "Ollama".
QString providerLabel(LlmProviderType type);

// The chat's provider line: the label, then " · " and the model name when one is stored.
QString providerLine(const LlmSettings& settings);

// What the user is shown for a failed question or connection test: an
// AiException's own message, else "Ocurrió un error inesperado. Intenta de nuevo.".
QString assistantFailureText(const std::exception_ptr& error);

}  // namespace lumarest
