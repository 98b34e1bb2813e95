/*
 * Checks how `GoogleCloudConfig::load` puts its settings together from built-in Google addresses,
 * a `google-cloud.json` in the given directory and environment variables, the later ones winning.
 * The fixture gives each test an empty directory and an environment without these variables, so
 * that the developer's own settings can't change a result. Tests write the file or set variables
 * first and then call `load` again, since a config already loaded is a plain result to compare.
 */
#include "data/cloud/google_cloud_config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "support/temp_dir.h"

namespace lumarest {
namespace {

using testing::TempDir;

// A variable that a test sets must be listed here, because only these are cleared before it and
// restored after it.
const char* const kVariables[] = {"LUMAREST_GOOGLE_CLIENT_ID", "LUMAREST_GOOGLE_CLIENT_SECRET",
                                  "LUMAREST_GOOGLE_AUTH_URL", "LUMAREST_GOOGLE_TOKEN_URL",
                                  "LUMAREST_GOOGLE_DRIVE_URL"};

// Clears the Google variables for the test and puts back what was there.
class GoogleCloudConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The text is copied before `unsetenv`, which may invalidate the pointer from
            // `getenv`. `nullopt` keeps "was not set" apart from "was set to empty", so TearDown
            // can restore either.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // `load` reads it.
    void writeFile(const std::string& text) { std::ofstream(dir / "google-cloud.json") << text; }

    TempDir dir;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(GoogleCloudConfigTest, WithoutFileOrVariablesGoogleIsUsedAndNoClientIsConfigured) {
    const auto config = GoogleCloudConfig::load(dir.path());
    EXPECT_EQ(config.clientId, "");
    EXPECT_EQ(config.clientSecret, "");
    EXPECT_EQ(config.authorizationEndpoint, "https://accounts.google.com/o/oauth2/v2/auth");
    EXPECT_EQ(config.tokenEndpoint, "https://oauth2.googleapis.com/token");
    EXPECT_EQ(config.driveBaseUrl, "https://www.googleapis.com");
}

TEST_F(GoogleCloudConfigTest, TheFileIsReadAndVariablesOverrideIt) {
    writeFile(R"({"client_id": "file-id", "client_secret": "file-secret",
                  "authorization_endpoint": "http://127.0.0.1:1/auth", "token_endpoint": "http://127.0.0.1:1/token",
                  "drive_base_url": "http://127.0.0.1:1", "comment": "other members are ignored"})");
    auto config = GoogleCloudConfig::load(dir.path());
    EXPECT_EQ(config.clientId, "file-id");
    EXPECT_EQ(config.clientSecret, "file-secret");
    EXPECT_EQ(config.authorizationEndpoint, "http://127.0.0.1:1/auth");
    EXPECT_EQ(config.tokenEndpoint, "http://127.0.0.1:1/token");
    EXPECT_EQ(config.driveBaseUrl, "http://127.0.0.1:1");

    ::setenv("LUMAREST_GOOGLE_CLIENT_ID", "env-id", 1);
    ::setenv("LUMAREST_GOOGLE_DRIVE_URL", "http://127.0.0.1:2", 1);
    ::setenv("LUMAREST_GOOGLE_TOKEN_URL", "", 1);  // empty: not set
    // Values are settled one by one: the two filled variables win, while the secret without a
    // variable and the token address with an empty one still come from the file.
    config = GoogleCloudConfig::load(dir.path());
    EXPECT_EQ(config.clientId, "env-id");
    EXPECT_EQ(config.driveBaseUrl, "http://127.0.0.1:2");
    EXPECT_EQ(config.clientSecret, "file-secret");
    EXPECT_EQ(config.tokenEndpoint, "http://127.0.0.1:1/token");

    ::setenv("LUMAREST_GOOGLE_CLIENT_SECRET", "env-secret", 1);
    ::setenv("LUMAREST_GOOGLE_AUTH_URL", "http://127.0.0.1:3/auth", 1);
    ::setenv("LUMAREST_GOOGLE_TOKEN_URL", "http://127.0.0.1:3/token", 1);
    config = GoogleCloudConfig::load(dir.path());
    EXPECT_EQ(config.clientSecret, "env-secret");
    EXPECT_EQ(config.authorizationEndpoint, "http://127.0.0.1:3/auth");
    EXPECT_EQ(config.tokenEndpoint, "http://127.0.0.1:3/token");
}

TEST_F(GoogleCloudConfigTest, AFileThatIsNotSuchAnObjectIsRefusedNamingTheFile) {
    // Both texts are well-formed JSON with a text `client_id`. What should get them refused is
    // 100,000 nested arrays in an otherwise ignored member, and a value of 1,048,576 characters.
    const std::string deep = R"({"client_id":"x","extra":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    const std::string huge = R"({"client_id":")" + std::string(1 << 20, 'x') + "\"}";
    for (const std::string& text : {std::string("client_id = x"), std::string("[\"a\"]"), std::string(),
                                    std::string(R"({"client_id": 42})"), std::string(R"({"token_endpoint": null})"),
                                    deep, huge}) {
        // Cut to 40 characters so that a failure doesn't print the whole of the long texts.
        SCOPED_TRACE(text.substr(0, 40));
        writeFile(text);
        try {
            GoogleCloudConfig::load(dir.path());
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("No se pudo leer la configuración de Google"), std::string::npos) << message;
            EXPECT_NE(message.find((dir / "google-cloud.json").string()), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace lumarest
