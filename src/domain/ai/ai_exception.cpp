/*
 * Gives each AiException its user message and its raw detail. The message is built once, in the
 * constructor, from the stored case, so message() and what() only hand out a finished text.
 */
#include "domain/ai/ai_exception.h"

#include "domain/failures/domain_failure.h"

namespace lumarest {

namespace {

std::string messageOf(const AiException::Case& c) {
    // There is no catch-all lambda, so a case added to the variant does not compile until it has a
    // message here. The explicit return types matter: std::visit needs the same type from every
    // lambda, and some return bare literals.
    return std::visit(
        Overloaded{
            [](const ai_failure::NoInternet&) -> std::string {
                return "Sin conexión. Configura un proveedor local en Settings.";
            },
            [](const ai_failure::InvalidApiKey& f) -> std::string {
                return "API key inválida de " + f.providerLabel + ". Verifica en Settings.";
            },
            [](const ai_failure::OllamaNotDetected& f) -> std::string {
                return "Ollama no detectado en " + f.url + ". ¿Está corriendo?";
            },
            [](const ai_failure::LanUnreachable& f) -> std::string {
                return "Servidor no accesible en " + f.url + ". Verifica la URL y que estés en la misma red.";
            },
            [](const ai_failure::Timeout&) -> std::string { return "La consulta tardó demasiado. Intenta de nuevo."; },
            [](const ai_failure::InsecureEndpoint& f) -> std::string {
                return "Por seguridad, la API key solo se envía por https:// (o por http:// a este mismo equipo). "
                       "Revisa la URL " + f.url + ".";
            },
            [](const ai_failure::Unknown&) -> std::string { return "Ocurrió un error inesperado. Intenta de nuevo."; },
        },
        c);
}

}  // namespace

// Members initialise in declaration order, case_ before message_; the text is built from case_
// because `c` has already been moved from.
AiException::AiException(Case c) : case_(std::move(c)), message_(messageOf(case_)) {}

std::string AiException::raw() const {
    if (const auto* unknown = std::get_if<ai_failure::Unknown>(&case_)) return unknown->raw;
    return {};
}

}  // namespace lumarest
