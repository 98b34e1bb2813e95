/*
 * Checks which provider buildLlmProvider creates from stored settings and an optional key, when it
 * returns nothing, and how the service base URLs are read from the environment. The choice is
 * observed from outside: a provider is asked to chat, and the path and model of the request that
 * reaches the scripted server tell which one was built.
 */
#include "data/llm/llm_provider_factory.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "provider_test_support.h"

namespace lumarest {
namespace {

using namespace testing;

TEST(LlmProviderFactory, BuildsTheSelectedProviderWithItsModel) {
    struct Case {
        std::string name;
        LlmSettings settings;
        std::optional<std::string> apiKey;
        std::string expectedPath;   // where its chat request goes
        std::string expectedModel;  // in the request body
    };
    ScriptedService service;
    // An empty body is enough, because the request is recorded whatever the provider makes of the
    // answer.
    service.answer({.chunks = {""}});
    const std::string base = service.baseUrl();
    // Each cloud service gets its own path prefix on the one server, so the request path shows
    // which endpoint was used.
    const LlmEndpoints endpoints{base + "/anthropic", base + "/openai/v1", base + "/gemini"};
    const std::vector<Case> cases = {
        {"gemini ignores the model name", {LlmProviderType::gemini, "llama3.2", std::nullopt, "es"}, "k",
         "/gemini/v1beta/models/gemini-2.5-flash:streamGenerateContent?alt=sse", "models/gemini-2.5-flash"},
        {"anthropic default model", {LlmProviderType::anthropic, std::nullopt, std::nullopt, "es"}, "k",
         "/anthropic/v1/messages", "claude-3-5-sonnet-20241022"},
        {"openai uses the one stored model name", {LlmProviderType::openai, "llama3.2", "http://x", "es"}, "k",
         "/openai/v1/chat/completions", "llama3.2"},
        {"openai default model", {LlmProviderType::openai, std::nullopt, std::nullopt, "es"}, "k",
         "/openai/v1/chat/completions", "gpt-4o-mini"},
        {"ollama needs no key; default model", {LlmProviderType::ollama, std::nullopt, base + "/ollama", "es"},
         std::nullopt, "/ollama/api/chat", "llama3"},
        {"ollama with a stored empty model name", {LlmProviderType::ollama, "", base + "/ollama", "es"}, std::nullopt,
         "/ollama/api/chat", "llama3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto provider = buildLlmProvider(c.settings, c.apiKey, std::make_shared<CurlHttpClient>(), endpoints);
        // Stops the test here on a null provider, which is dereferenced just below.
        ASSERT_TRUE(provider);
        try {
            collectPieces(*provider, {userMessage("?")});
        } catch (const std::exception&) {
            // The empty answer does not matter here; the request does.
        }
        const auto request = service.lastRequest();
        EXPECT_EQ(request.target, c.expectedPath);
        EXPECT_EQ(Json::parse(request.body)["model"], c.expectedModel);
    }
}

TEST(LlmProviderFactory, YieldsNothingWithoutWhatTheTypeNeeds) {
    struct Case {
        std::string name;
        LlmSettings settings;
        std::optional<std::string> apiKey;
        std::string message;
    };
    const std::string noKey = "No hay una API key configurada. Ve a Configuración para agregar una.";
    const std::string noUrl = "No se configuró la URL de Ollama. Ve a Configuración.";
    // Empty strings count as absent, for the key as for the URL. A key does not make up for a
    // missing Ollama URL, and a URL does not make up for a missing key.
    const std::vector<Case> cases = {
        {"gemini without key", {}, std::nullopt, noKey},
        {"anthropic with an empty key", {LlmProviderType::anthropic, std::nullopt, std::nullopt, "es"}, "", noKey},
        {"openai without key", {LlmProviderType::openai, "gpt-4o", "http://localhost:11434", "es"}, std::nullopt, noKey},
        {"ollama without URL, even with a key", {LlmProviderType::ollama, std::nullopt, std::nullopt, "es"}, "k", noUrl},
        {"ollama with an empty URL", {LlmProviderType::ollama, "llama3", "", "es"}, std::nullopt, noUrl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(buildLlmProvider(c.settings, c.apiKey, std::make_shared<CurlHttpClient>(), LlmEndpoints{}), nullptr);
        // The factory itself does not throw. The exception is built here from the provider type
        // alone, which is enough to pick the message.
        EXPECT_STREQ(LlmProviderNotConfigured(c.settings.providerType).what(), c.message.c_str());
    }
}

// Covers three states: a set variable, whose trailing slash is cut, an empty one, which counts as
// unset, and one that is not set. The final 1 passed to setenv overwrites a value inherited from
// the shell.
TEST(LlmEndpoints, ReadEachServiceVariableOrKeepTheDefault) {
    ::setenv("ANTHROPIC_BASE_URL", "http://127.0.0.1:9000/", 1);
    ::setenv("OPENAI_BASE_URL", "", 1);
    ::unsetenv("GEMINI_BASE_URL");
    // Read before the variables are removed again; they are removed so that later tests in the
    // same process do not pick them up.
    const LlmEndpoints endpoints = llmEndpointsFromEnvironment();
    ::unsetenv("ANTHROPIC_BASE_URL");
    ::unsetenv("OPENAI_BASE_URL");

    EXPECT_EQ(endpoints.anthropic, "http://127.0.0.1:9000");
    EXPECT_EQ(endpoints.openai, "https://api.openai.com/v1");
    EXPECT_EQ(endpoints.gemini, "https://generativelanguage.googleapis.com");
}

}  // namespace
}  // namespace lumarest
