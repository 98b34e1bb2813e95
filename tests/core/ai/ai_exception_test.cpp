/*
 * Checks the AI failure values and the provider names: the Spanish text a failure shows, the raw
 * detail kept apart from it, equality between failures, and the mapping from a provider to its
 * name and store key. The tests share no fixture or state and can run in any order.
 */
#include <gtest/gtest.h>

#include "domain/ai/ai_exception.h"
#include "domain/ai/llm_settings.h"

namespace lumarest {
namespace {

TEST(AiException, EachCaseShowsItsSpanishMessage) {
    const struct {
        AiException error;
        std::string message;
    } cases[] = {
        {AiException::noInternet(), "Sin conexión. Configura un proveedor local en Settings."},
        {AiException::invalidApiKey("OpenAI"), "API key inválida de OpenAI. Verifica en Settings."},
        {AiException::ollamaNotDetected("http://localhost:11434"),
         "Ollama no detectado en http://localhost:11434. ¿Está corriendo?"},
        {AiException::lanUnreachable("http://192.168.1.5:11434"),
         "Servidor no accesible en http://192.168.1.5:11434. Verifica la URL y que estés en la misma red."},
        {AiException::timeout(), "La consulta tardó demasiado. Intenta de nuevo."},
        {AiException::insecureEndpoint("http://192.168.1.5:8000"),
         "Por seguridad, la API key solo se envía por https:// (o por http:// a este mismo equipo). Revisa la URL "
         "http://192.168.1.5:8000."},
        {AiException::unknown("HTTP 500: boom"), "Ocurrió un error inesperado. Intenta de nuevo."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.message(), c.message);
        // Code that reads what() must show the same text as code that reads message().
        EXPECT_STREQ(c.error.what(), c.message.c_str());
    }
}

TEST(AiException, UnknownKeepsRawDetailOutOfItsMessage) {
    const auto error = AiException::unknown("HTTP 500: secret detail");
    EXPECT_EQ(error.raw(), "HTTP 500: secret detail");
    // The detail stays available through raw(), but a notice built from what() must not carry it.
    EXPECT_EQ(std::string(error.what()).find("secret"), std::string::npos);
    EXPECT_EQ(AiException::timeout().raw(), "");
}

TEST(AiException, CasesCompareByValue) {
    EXPECT_EQ(AiException::invalidApiKey("Gemini"), AiException::invalidApiKey("Gemini"));
    EXPECT_NE(AiException::invalidApiKey("Gemini"), AiException::invalidApiKey("OpenAI"));
    // The same argument under two different cases is unequal, so equality covers the case as well
    // as its text.
    EXPECT_NE(AiException::ollamaNotDetected("u"), AiException::lanUnreachable("u"));
}

TEST(LlmProviderType, NamesRoundTripAndKeyTheSecureStore) {
    EXPECT_EQ(nameOf(LlmProviderType::openai), "openai");
    EXPECT_EQ(enumFromName<LlmProviderType>("ollama"), LlmProviderType::ollama);
    // Lookup is case-sensitive, and an unknown name gives nullopt instead of some default
    // provider.
    EXPECT_EQ(enumFromName<LlmProviderType>("Ollama"), std::nullopt);
    // Pins the whole key, since a changed one would no longer find what was stored under this one.
    EXPECT_EQ(apiKeyStoreKey(LlmProviderType::anthropic), "llm_api_key_anthropic");
}

}  // namespace
}  // namespace lumarest
