/*
 * Checks that stored settings are loaded as written and that missing, blank or unknown values fall
 * back to defaults, all through the config repository of a test ledger.
 */
#include <gtest/gtest.h>

#include "application/ai/llm_settings_reader.h"
#include "domain/repositories/repositories.h"
#include "support/ledger_fixture.h"

namespace lumarest {
namespace {

class LlmSettingsReaderTest : public testing::LedgerTest {
protected:
    void set(std::string_view key, const std::string& value) {
        job([&] { container->configRepositoryProvider().set(std::string(key), value); });
    }
    LlmSettings load() { return loadLlmSettings(container->ledgerWorkerProvider(), container->configRepositoryProvider()); }
};

TEST_F(LlmSettingsReaderTest, NothingStoredGivesGeminiInSpanishWithoutModelOrUrl) {
    EXPECT_EQ(load(), (LlmSettings{LlmProviderType::gemini, std::nullopt, std::nullopt, "es"}));
}

TEST_F(LlmSettingsReaderTest, StoredValuesAreReadAndBlankOrUnknownOnesFallBack) {
    set(kLlmProviderTypeKey, "ollama");
    set(kLlmModelNameKey, "llama3.2");
    set(kOllamaUrlKey, "http://192.168.1.5:11434");
    set(kLanguageCodeKey, "en");
    EXPECT_EQ(load(), (LlmSettings{LlmProviderType::ollama, "llama3.2", "http://192.168.1.5:11434", "en"}));

    set(kLlmProviderTypeKey, "Claude");
    set(kLlmModelNameKey, "");
    set(kOllamaUrlKey, "   ");
    // `Claude` names no known provider, so it gives Gemini; the empty model and the blank URL
    // count as not set. The language stays `en` because the second round did not overwrite it.
    EXPECT_EQ(load(), (LlmSettings{LlmProviderType::gemini, std::nullopt, std::nullopt, "en"}));
}

}  // namespace
}  // namespace lumarest
