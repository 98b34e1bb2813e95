#include <gtest/gtest.h>

#include "application/providers/app_container.h"
#include "application/secrets/backup_password_store.h"
#include "application/secrets/secure_api_key_store.h"
#include "data/backup/oauth_token_store.h"
#include "platform/in_memory_secret_store.h"
#include "platform/session_fallback_secret_store.h"
#include "support/temp_dir.h"

namespace lumarest {
namespace {

// A platform store that can be switched off, as a keyring that is locked or whose daemon is gone.
class SwitchableStore final : public SecretStore {
public:
    bool reachable = true;
    InMemorySecretStore held;

    std::optional<std::string> get(const std::string& key) override {
        check();
        return held.get(key);
    }
    void set(const std::string& key, const std::string& value) override {
        check();
        held.set(key, value);
    }
    void remove(const std::string& key) override {
        check();
        held.remove(key);
    }

private:
    void check() const {
        if (!reachable) throw SecretStoreUnavailable("locked");
    }
};

struct FallbackFixture : ::testing::Test {
    std::shared_ptr<SwitchableStore> platform = std::make_shared<SwitchableStore>();
    std::vector<std::string> notices;
    SessionFallbackSecretStore store{platform, [this](const std::string& m) { notices.push_back(m); }};
};

TEST_F(FallbackFixture, AReachableStoreIsUsedSilently) {
    store.set("k", "v");
    EXPECT_EQ(platform->held.get("k"), "v");
    EXPECT_EQ(store.get("k"), "v");
    store.remove("k");
    EXPECT_EQ(store.get("k"), std::nullopt);
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(store.missedPlatformStore());
}

TEST_F(FallbackFixture, AnUnreachableStoreLeavesTheSecretInMemoryAndSaysSo) {
    platform->held.set("old", "stored before");
    platform->reachable = false;

    EXPECT_EQ(store.get("old"), std::nullopt);
    EXPECT_EQ(store.get("other"), std::nullopt);
    store.set("k", "session value");
    EXPECT_EQ(store.get("k"), "session value");
    store.set("k", "second session value");

    EXPECT_EQ(notices, (std::vector<std::string>{std::string(SessionFallbackSecretStore::kUnreadableNotice),
                                                 std::string(SessionFallbackSecretStore::kSessionOnlyNotice),
                                                 std::string(SessionFallbackSecretStore::kSessionOnlyNotice)}))
        << "unreadable told once, each kept-in-memory write told";
    EXPECT_TRUE(store.missedPlatformStore());
    EXPECT_EQ(platform->held.get("k"), std::nullopt);

    store.remove("k");
    EXPECT_EQ(store.get("k"), std::nullopt) << "the session's copy is gone";
    EXPECT_EQ(notices.back(), SessionFallbackSecretStore::kNotRemovedNotice);
}

TEST_F(FallbackFixture, TheSessionValueWinsUntilAWriteReachesTheStoreAgain) {
    platform->held.set("k", "stored");
    platform->reachable = false;
    store.set("k", "typed during the outage");
    platform->reachable = true;
    EXPECT_EQ(store.get("k"), "typed during the outage");

    store.set("k", "typed later");
    EXPECT_EQ(platform->held.get("k"), "typed later");
    platform->held.set("k", "changed by another program");
    EXPECT_EQ(store.get("k"), "changed by another program") << "no stale session copy is left";
}

TEST(SecureApiKeyStore, KeysAreTrimmedAndABlankKeyIsNoKey) {
    InMemorySecretStore secrets;
    SecureApiKeyStore keys(secrets);
    const struct { const char* typed; const char* stored; } cases[] = {
        {"  sk-ant-123 \n", "sk-ant-123"},
        {"\xC2\xA0" "AIza-456\xE3\x80\x80", "AIza-456"},  // no-break and ideographic spaces
        {"   ", ""},
    };
    for (const auto& c : cases) {
        keys.set("anthropic", c.typed);
        EXPECT_EQ(secrets.get("llm_api_key_anthropic"), c.stored) << c.typed;
    }
    EXPECT_EQ(keys.get("anthropic"), std::nullopt) << "the empty text counts as no key";
    EXPECT_EQ(keys.get("openai"), std::nullopt);

    secrets.set("llm_api_key_openai", " sk-written-elsewhere ");
    EXPECT_EQ(keys.get("openai"), "sk-written-elsewhere");
    keys.remove("openai");
    EXPECT_EQ(secrets.get("llm_api_key_openai"), std::nullopt);
}

TEST(BackupPasswordStore, KeepsThePasswordAsTyped) {
    InMemorySecretStore secrets;
    BackupPasswordStore passwords(secrets);
    EXPECT_EQ(passwords.get(), std::nullopt);
    passwords.set(" clave con espacios ");
    EXPECT_EQ(secrets.get("backup_remembered_password"), " clave con espacios ");
    EXPECT_EQ(passwords.get(), " clave con espacios ");
    passwords.set("");
    EXPECT_EQ(passwords.get(), "") << "an empty password is told apart from none";
    passwords.clear();
    EXPECT_EQ(passwords.get(), std::nullopt);
}

LocalDateTime at(int y, unsigned mo, unsigned d, int h, int mi, int s, long long micros) {
    using namespace std::chrono;
    return local_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s} + microseconds{micros};
}

TEST(OAuthTokens, JsonKeepsMemberOrderAndLocalTimeToTheMicrosecond) {
    const struct { LocalDateTime expiresAt; const char* text; } cases[] = {
        {at(2025, 3, 14, 9, 30, 5, 120000), "2025-03-14T09:30:05.120"},
        {at(2025, 3, 14, 9, 30, 5, 120450), "2025-03-14T09:30:05.120450"},
        {at(2025, 12, 31, 23, 59, 59, 999999), "2025-12-31T23:59:59.999999"},
        {at(2024, 2, 29, 0, 0, 0, 0), "2024-02-29T00:00:00.000"},
    };
    for (const auto& c : cases) {
        const OAuthTokens tokens{"ya29.access", "1//refresh", c.expiresAt};
        EXPECT_EQ(tokens.toJson().dump(), std::string(R"({"access_token":"ya29.access","refresh_token":"1//refresh",)") +
                                              R"("expires_at":")" + c.text + R"("})");
        EXPECT_EQ(OAuthTokens::fromJson(nlohmann::json::parse(tokens.toJson().dump())), tokens) << c.text;
    }
}

TEST(OAuthTokens, ReadingAcceptsOtherIsoFormsAndRefusesBrokenRecords) {
    const auto withExpiry = [](const nlohmann::json& expiresAt) {
        return nlohmann::json{{"access_token", "a"}, {"refresh_token", "r"}, {"expires_at", expiresAt}};
    };
    EXPECT_EQ(OAuthTokens::fromJson(withExpiry("2025-03-14 09:30")).expiresAt, at(2025, 3, 14, 9, 30, 0, 0));
    EXPECT_EQ(OAuthTokens::fromJson(withExpiry("2025-03-14T09:30:05.123456789")).expiresAt,
              at(2025, 3, 14, 9, 30, 5, 123456));

    const nlohmann::json broken[] = {
        nlohmann::json::array(),
        {{"access_token", "a"}, {"expires_at", "2025-03-14T09:30:05.000"}},  // no refresh token
        {{"access_token", "a"}, {"refresh_token", 7}, {"expires_at", "2025-03-14T09:30:05.000"}},
        withExpiry("tomorrow"),
        withExpiry("2025-02-30T10:00:00.000"),
        withExpiry("2025-03-14T24:00:00.000"),
        withExpiry("2025-03-14T09:30:05.000Z"),
        withExpiry(1741944605),
    };
    for (const auto& json : broken) EXPECT_THROW(OAuthTokens::fromJson(json), OAuthTokensFormatError) << json.dump();
}

TEST(OAuthTokens, ExpiredOnlyAfterItsLastMicrosecond) {
    const OAuthTokens tokens{"a", "r", at(2025, 3, 14, 10, 0, 0, 0)};
    EXPECT_FALSE(tokens.isExpired(at(2025, 3, 14, 9, 59, 59, 999999)));
    EXPECT_FALSE(tokens.isExpired(at(2025, 3, 14, 10, 0, 0, 0)));
    EXPECT_TRUE(tokens.isExpired(at(2025, 3, 14, 10, 0, 0, 1)));
}

TEST(OAuthTokenStore, SavesTheJsonTextPerProviderAndRefusesWhatItCannotRead) {
    InMemorySecretStore secrets;
    OAuthTokenStore tokens(secrets);
    EXPECT_EQ(tokens.read("google_drive"), std::nullopt);

    const OAuthTokens signedIn{"ya29.a", "1//r", at(2025, 3, 14, 10, 0, 0, 250)};
    tokens.save("google_drive", signedIn);
    EXPECT_EQ(secrets.get("backup_oauth_google_drive"),
              R"({"access_token":"ya29.a","refresh_token":"1//r","expires_at":"2025-03-14T10:00:00.000250"})");
    EXPECT_EQ(tokens.read("google_drive"), signedIn);

    for (const char* stored : {"not json", "", R"({"access_token":"ya29.a"})"}) {
        secrets.set("backup_oauth_google_drive", stored);
        EXPECT_THROW(tokens.read("google_drive"), OAuthTokensFormatError) << stored;
    }
}

TEST(AppContainerSecrets, TheStoresShareThePlatformStoreTheContainerWasGiven) {
    testing::TempDir dir;
    auto platform = std::make_shared<InMemorySecretStore>();
    AppContainer container({.dataDirectory = dir.path(), .secretStore = platform});

    container.secureApiKeyStoreProvider().set("gemini", "AIza-1");
    container.backupPasswordStoreProvider().set("clave");
    container.oauthTokenStoreProvider().save("google_drive", {"a", "r", at(2025, 1, 1, 0, 0, 0, 0)});

    EXPECT_EQ(platform->get("llm_api_key_gemini"), "AIza-1");
    EXPECT_EQ(platform->get("backup_remembered_password"), "clave");
    EXPECT_TRUE(platform->get("backup_oauth_google_drive").has_value());
    EXPECT_FALSE(std::filesystem::exists(container.databaseFile())) << "secrets never touch the ledger";
}

}  // namespace
}  // namespace lumarest
