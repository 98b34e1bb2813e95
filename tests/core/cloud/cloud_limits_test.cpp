// Drive and the token endpoint: a stalled service ends each request with the
// network error within its limit, an answer past its bound is refused, and
// tokens never go over plain http:// to another machine.

#include <gtest/gtest.h>

#include <fstream>

#include "core/cloud/cloud_test_support.h"
#include "data/backup/oauth_token_store.h"
#include "data/cloud/google_drive_backup_storage.h"
#include "data/cloud/local_date_time.h"
#include "data/cloud/oauth_pkce_flow.h"
#include "platform/curl_http_client.h"
#include "platform/in_memory_secret_store.h"
#include "support/fake_google_server.h"
#include "support/http_error_of.h"
#include "support/temp_dir.h"

namespace lumarest {
namespace {

using namespace std::chrono_literals;
using testing::expectStorageFailure;
using testing::FakeGoogleServer;
using testing::httpErrorOf;
using Endpoint = FakeGoogleServer::Endpoint;

// Nine in the morning UTC. Token expiries are set relative to it, an hour ahead for a valid token
// and an hour behind for one that needs refreshing.
const Instant kNow = Instant(std::chrono::sys_days(std::chrono::year(2025) / 3 / 14).time_since_epoch() + 9h);

class CloudLimitsTest : public ::testing::Test {
protected:
    // The 300 ms waits leave ample room under the 2 s the tests allow. The sizes sit below what
    // MisbehavingDrive sends: 2048 spaces of padding against 1024 for a listing, 8192 bytes
    // against 4096 for a file.
    static DriveLimits shortLimits() {
        DriveLimits limits;
        for (HttpLimits* each : {&limits.metadata, &limits.media}) {
            each->firstByte = 300ms;
            each->betweenChunks = 300ms;
        }
        limits.metadata.maxBodyBytes = 1024;
        limits.media.maxBodyBytes = 4096;
        return limits;
    }
    // Each call builds a new storage and sign-in flow over the fixture's shared token store,
    // client and clock, so a test can change the config between calls and stay signed in. An empty
    // opener stands for the test browser's own.
    std::unique_ptr<GoogleDriveBackupStorage> storageFor(GoogleCloudConfig config, BrowserOpener opener = {}) {
        auto flow = std::make_shared<OAuthPkceFlow>(http, opener ? opener : browser.opener(),
                                                    OAuthPkceFlow::Limits{5s, 2s}, clock);
        return std::make_unique<GoogleDriveBackupStorage>(std::move(config), tokenStore, http, flow, shortLimits(),
                                                          clock);
    }
    // The tokens come from the fake server, so it recognises them, and they are saved directly
    // under the key the storage reads, with no sign-in or token request.
    void signedInUntil(LocalDateTime expiresAt) {
        const auto issued = google.issueTokens();
        tokenStore.save("google_drive", {issued.accessToken, issued.refreshToken, expiresAt});
    }

    FakeGoogleServer google;
    testing::TestBrowser browser;
    // Must stay declared before tokenStore, which is constructed from it: members are initialised
    // in order of declaration.
    InMemorySecretStore secrets;
    OAuthTokenStore tokenStore{secrets};
    std::shared_ptr<HttpClient> http = std::make_shared<CurlHttpClient>();
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(kNow);
    testing::TempDir files;
};

TEST_F(CloudLimitsTest, AStalledDriveEndsEveryOperationWithTheNetworkErrorWithinTheLimit) {
    // A token valid for another hour needs no refresh, so the stall is met at Drive and not at the
    // token endpoint.
    signedInUntil(localDateTimeOf(kNow) + 1h);
    google.putFile("a.encjson", "contenido");
    google.stall(Endpoint::drive);
    auto storage = storageFor(google.config());
    const std::vector<std::pair<std::string, std::function<void()>>> operations = {
        {"list", [&] { storage->list(); }},
        {"upload", [&] {
             // The temporary stream closes at the end of this statement, so the file is complete
             // before the upload reads it.
             std::ofstream(files / "nuevo") << "nuevo";
             storage->upload(files / "nuevo", "b.encjson", {}, {});
         }},
        {"download", [&] { storage->download("a.encjson", files / "descarga", {}); }},
        {"remove", [&] { storage->remove("a.encjson"); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        // Measured with the real steady clock, as the fixture's own clock stands still, and
        // restarted for each operation so that one cannot use up another's time.
        const auto started = std::chrono::steady_clock::now();
        expectStorageFailure(operation, BackupStorageException::networkError());
        EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    }
    google.heal();
    // The count is the one from before the stall: a completed upload alone would make it two, a
    // completed removal alone none.
    EXPECT_EQ(google.files().size(), 1u) << "a request that failed changed the folder";
}

// A Drive that lists one file and serves its bytes as `media` says.
class MisbehavingDrive {
public:
    enum class Media { stallsMidBody, tooLarge };

    // The padding goes into a JSON field of its own, so the listing stays valid and only its size
    // grows. Both routes are registered before the server starts.
    explicit MisbehavingDrive(Media media, std::size_t listPadding = 0) {
        fake_.server().Get("/drive/v3/files", [listPadding](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"files":[{"id":"f1","name":"a.encjson"}],"pad":")" +
                                     std::string(listPadding, ' ') + "\"}",
                                 "application/json");
        });
        // The file's handler captures this to reach fake_, so the object has to stay where it was
        // built while the server runs.
        fake_.server().Get("/drive/v3/files/f1", [this, media](const httplib::Request&, httplib::Response& response) {
            if (media == Media::tooLarge) return response.set_content(std::string(8192, 'x'), "text/plain");
            testing::respondInChunks(response, "text/plain", {"primera parte", "resto"}, [this](std::size_t i) {
                // The first piece goes out at once and the second is held for up to 5 s, far
                // beyond the 300 ms allowed between chunks, so the client gives up after it has
                // received part of the body.
                if (i == 1) fake_.waitForRelease(5s);
                return true;
            });
        });
        fake_.start();
    }
    std::string baseUrl() const { return fake_.baseUrl(); }

private:
    testing::FakeHttpServer fake_;
};

TEST_F(CloudLimitsTest, ADownloadThatStopsMidBodyIsANetworkErrorAndOnePastItsBoundIsRefused) {
    signedInUntil(localDateTimeOf(kNow) + 1h);
    auto config = google.config();

    MisbehavingDrive stalling(MisbehavingDrive::Media::stallsMidBody);
    config.driveBaseUrl = stalling.baseUrl();
    const auto started = std::chrono::steady_clock::now();
    // The short listing arrives whole, so the failure comes from the file's body.
    expectStorageFailure([&] { storageFor(config)->download("a.encjson", files / "descarga", {}); }, BackupStorageException::networkError());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);

    MisbehavingDrive huge(MisbehavingDrive::Media::tooLarge);
    config.driveBaseUrl = huge.baseUrl();
    // The 8192-byte body exceeds the media bound of 4096, which the message shows as 4 KiB.
    auto error = httpErrorOf([&] { storageFor(config)->download("a.encjson", files / "descarga", {}); });
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(),
                 ("La respuesta de " + huge.baseUrl() + " supera el tamaño admitido (4 KiB); no se leyó entera.").c_str());

    // Here the listing itself is too long: its 2048 spaces alone exceed the metadata bound of
    // 1024, whatever the media mode.
    MisbehavingDrive longList(MisbehavingDrive::Media::tooLarge, 2048);
    config.driveBaseUrl = longList.baseUrl();
    error = httpErrorOf([&] { storageFor(config)->list(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), HttpError::Kind::responseTooLarge);
}

TEST_F(CloudLimitsTest, TokensNeverGoOverPlainHttpToAnotherMachine) {
    // A documentation address: nothing answers there, so any attempt would wait out a limit.
    const std::string lan = "http://192.0.2.1";
    // One start time covers all three refusals below, which together must take under a second.
    const auto started = std::chrono::steady_clock::now();

    signedInUntil(localDateTimeOf(kNow) + 1h);
    auto config = google.config();
    config.driveBaseUrl = lan;
    auto error = httpErrorOf([&] { storageFor(config)->list(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), HttpError::Kind::insecureTransport);

    // Refused before the browser opens: the user would consent for nothing.
    config = google.config();
    // The config was reset just above, so Drive is the fake server again and only the token
    // endpoint lies on the other machine.
    config.tokenEndpoint = lan + "/token";
    error = httpErrorOf([&] { storageFor(config, browser.recordingOpener())->signIn(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), HttpError::Kind::insecureTransport);
    // With no time to wait, this throws unless a URL has already been opened.
    EXPECT_THROW(browser.waitForOpenedUrl(0ms), std::runtime_error);

    signedInUntil(localDateTimeOf(kNow) - 1h);  // the next operation refreshes first
    // Kept to show that a refused refresh leaves the stored access token as it was.
    const auto stored = tokenStore.read("google_drive");
    error = httpErrorOf([&] { storageFor(config)->list(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), HttpError::Kind::insecureTransport);
    EXPECT_EQ(tokenStore.read("google_drive")->accessToken, stored->accessToken);

    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s) << "a connection was attempted";
    // The fake server must not have seen a token request either, so no refused call fell back to
    // its endpoint.
    for (const auto& request : google.requests()) EXPECT_EQ(request.path.find("/token"), std::string::npos);
}

TEST_F(CloudLimitsTest, ATokenAnswerPastItsBoundIsRefusedAndNothingIsSaved) {
    const auto issued = google.issueTokens();
    // The third limit bounds the token answer to 64 bytes, which the fake server's answer exceeds.
    // The refresh token is a genuine one from that server, so size is the reason for the refusal.
    OAuthPkceFlow flow(http, browser.opener(), {5s, 2s, 64}, clock);
    const auto error = httpErrorOf([&] { flow.refresh(google.clientId(), issued.refreshToken, google.tokenEndpoint()); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), HttpError::Kind::responseTooLarge);
    // signedInUntil is not called in this test, so the store starts out empty and has to stay so.
    EXPECT_FALSE(tokenStore.read("google_drive"));
}

}  // namespace
}  // namespace lumarest
