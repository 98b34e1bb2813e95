/*
 * Exercises the keychain store in this process against the private secret service that the test
 * program starts before its first test. Values go in through the store and are read back through
 * it, and the first test also asks the platform's own tool, which rules out a store that merely
 * remembers what it was given. The tests share one keyring and are kept apart by their service
 * names alone.
 */
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "platform/keychain/keychain_secret_store.h"
#include "support/keychain_test_environment.h"

namespace lumarest {
namespace {

using testing::secretService;

// Each test keeps its entries under a service name of its own.
std::string freshService() {
    // Most tests leave their entries behind, so with a fixed name one test could read what another
    // stored.
    std::random_device rd;
    return "Lumarest-test-" + std::to_string(rd());
}

TEST(KeychainSecretStore, StoresReplacesAndRemovesInTheSecretService) {
    const std::string service = freshService();
    KeychainSecretStore store(service);

    EXPECT_EQ(store.get("llm_api_key_openai"), std::nullopt);
    store.set("llm_api_key_openai", "sk-first");
    EXPECT_EQ(store.get("llm_api_key_openai"), "sk-first");
    // Really in the platform's store, as its own tool reads it.
    EXPECT_EQ(secretService().lookup(service, "llm_api_key_openai"), "sk-first");

    store.set("llm_api_key_openai", "sk-second");
    EXPECT_EQ(store.get("llm_api_key_openai"), "sk-second");
    EXPECT_EQ(KeychainSecretStore(service).get("llm_api_key_openai"), "sk-second") << "a new store object reads it";

    store.remove("llm_api_key_openai");
    EXPECT_EQ(store.get("llm_api_key_openai"), std::nullopt);
    EXPECT_EQ(secretService().lookup(service, "llm_api_key_openai"), std::nullopt);
    EXPECT_NO_THROW(store.remove("llm_api_key_openai")) << "removing an absent entry is no error";
}

TEST(KeychainSecretStore, KeepsTextExactly) {
    KeychainSecretStore store(freshService());
    const struct { const char* key; std::string value; } cases[] = {
        {"unicode", "contraseña ñandú 🔐 ключ 鍵"},
        {"json", R"({"access_token":"ya29.a0","refresh_token":"1//0g","expires_at":"2025-03-14T09:30:05.120"})"},
        {"blanks", "  spaced out  "},
        {"empty", ""},
    };
    // All values are written before the first is read, so an entry that overwrote another would
    // show. The empty text must come back as an empty string, not as nullopt.
    for (const auto& c : cases) store.set(c.key, c.value);
    for (const auto& c : cases) EXPECT_EQ(store.get(c.key), c.value) << c.key;
}

TEST(KeychainSecretStore, ServicesAndKeysAreSeparate) {
    KeychainSecretStore mine(freshService()), other(freshService());
    mine.set("backup_remembered_password", "mine");
    other.set("backup_remembered_password", "other");
    // Only mine gets this key, so the last check catches a lookup that ignores the service name.
    mine.set("llm_api_key_gemini", "gemini-key");
    EXPECT_EQ(mine.get("backup_remembered_password"), "mine");
    EXPECT_EQ(other.get("backup_remembered_password"), "other");
    EXPECT_EQ(other.get("llm_api_key_gemini"), std::nullopt);
}

TEST(KeychainSecretStore, AnyThreadMayCallAtTheSameTime) {
    KeychainSecretStore store(freshService());
    std::vector<std::thread> threads;
    // Sized before the threads start, so each thread writes its own element and no lock is needed.
    std::vector<std::optional<std::string>> read(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            const std::string key = "key_" + std::to_string(t);
            for (int round = 0; round < 5; ++round) store.set(key, "value " + std::to_string(t) + "." + std::to_string(round));
            read[t] = store.get(key);
        });
    for (auto& thread : threads) thread.join();
    // Rounds run from 0 to 4 and the last write wins, so thread 2 must read "value 2.4".
    for (int t = 0; t < 4; ++t) EXPECT_EQ(read[t], "value " + std::to_string(t) + ".4");
}

}  // namespace
}  // namespace lumarest
