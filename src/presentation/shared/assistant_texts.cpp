/*
 * Turns provider settings and failures into short texts for the user.
 */
#include "presentation/shared/assistant_texts.h"

#include "domain/ai/ai_exception.h"

namespace lumarest {

QString providerLabel(LlmProviderType type) {
    switch (type) {
    case LlmProviderType::gemini: return QStringLiteral("Gemini");
    case LlmProviderType::anthropic: return QStringLiteral("Anthropic");
    case LlmProviderType::openai: return QStringLiteral("OpenAI");
    case LlmProviderType::ollama: return QStringLiteral("Ollama");
    }
    // Reached only by a value outside the cases above. Having no default lets compilers warn when
    // a new enumerator lacks a label.
    return {};
}

QString providerLine(const LlmSettings& settings) {
    QString line = providerLabel(settings.providerType);
    if (settings.modelName) line += QStringLiteral(" · ") + QString::fromStdString(*settings.modelName);
    return line;
}

// Rethrowing is how the type inside an exception_ptr is found; the pointer must not be null.
QString assistantFailureText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const AiException& e) {
        return QString::fromStdString(e.message());
    } catch (...) {
        // Other exceptions' details are not shown to the user.
        return QStringLiteral("Ocurrió un error inesperado. Intenta de nuevo.");
    }
}

}  // namespace lumarest
