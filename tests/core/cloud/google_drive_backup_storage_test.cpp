/*
 * Runs GoogleDriveBackupStorage through the curl client against a fake Google server, with a test
 * browser answering the consent page. Tests get tokens either by a full `signIn` or by saving
 * issued ones directly with `signedInUntil`, then call the storage and compare its results with
 * the files and requests the fake has recorded. The storage finds its tokens in the fixture's
 * token store, so they must be there before a Drive operation. Token expiry follows a fixed clock
 * that tests move by hand, whereas the deadline test runs on real time.
 */
#include "data/cloud/google_drive_backup_storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/cloud/cloud_test_support.h"
#include "data/cloud/drive_files_api.h"
#include "data/backup/oauth_token_store.h"
#include "data/cloud/local_date_time.h"
#include "data/cloud/oauth_pkce_flow.h"
#include "platform/curl_http_client.h"
#include "platform/in_memory_secret_store.h"
#include "support/fake_google_server.h"
#include "support/temp_dir.h"

namespace lumarest {
namespace {

using namespace std::chrono_literals;
using testing::expectStorageFailure;
using testing::FakeGoogleServer;
using testing::queryOf;
using testing::TestBrowser;
using testing::valueOf;
using Endpoint = FakeGoogleServer::Endpoint;

// 2025-03-14 09:00 UTC, the moment at which the fixture's clock stands until a test moves it.
const Instant kNow = Instant(std::chrono::sys_days(std::chrono::year(2025) / 3 / 14).time_since_epoch() + 9h);

// `value()` throws when the text can't be parsed, so a malformed time fails the test instead of
// comparing as some default.
Instant instantOf(const std::string& rfc3339) {
    return Instant(std::chrono::milliseconds(parseIsoMillis(rfc3339).value()));
}

class GoogleDriveBackupStorageTest : public ::testing::Test {
protected:
    // Storages made here share the fixture's token store, HTTP client, browser and clock. Tokens
    // saved once therefore serve a second storage with another config, and moving the clock
    // changes the time for the sign-in flow and the storage together.
    std::unique_ptr<GoogleDriveBackupStorage> makeStorage(GoogleCloudConfig config,
                                                          GoogleDriveBackupStorage::Limits limits = {}) {
        auto flow = std::make_shared<OAuthPkceFlow>(http, browser.opener(), OAuthPkceFlow::Limits{5s, 2s}, clock);
        return std::make_unique<GoogleDriveBackupStorage>(std::move(config), tokenStore, http, flow, limits, clock);
    }
    // Contents go through files: these write and read them.
    void upload(BackupStorageRepository& to, const std::string& content, const std::string& name,
                const FileProperties& properties = {}, const TransferProgress& sent = {}) {
        // The counter gives each transfer a path of its own, so a download can't appear to succeed
        // by reading what an earlier upload or download left behind.
        const auto file = dir / ("subida-" + std::to_string(++files));
        std::ofstream(file, std::ios::binary) << content;
        to.upload(file, name, properties, sent);
    }
    std::string download(BackupStorageRepository& from, const std::string& name,
                         const TransferProgress& received = {}) {
        const auto file = dir / ("bajada-" + std::to_string(++files));
        from.download(name, file, received);
        return testing::readText(file);
    }
    // Tokens the fake accepts, stored as a past sign-in would have left them.
    testing::FakeGoogleServer::IssuedTokens signedInUntil(LocalDateTime expiresAt) {
        // Skips the browser and makes no request to the fake, so a test that counts requests
        // starts from zero.
        const auto issued = google.issueTokens();
        tokenStore.save("google_drive", {issued.accessToken, issued.refreshToken, expiresAt});
        return issued;
    }
    // Matches anywhere in the path, so it takes both "/drive/v3/files" and
    // "/upload/drive/v3/files" but leaves out the consent page and "/token".
    std::vector<testing::ReceivedRequest> driveRequests() const {
        std::vector<testing::ReceivedRequest> found;
        for (const auto& request : google.requests())
            if (request.path.find("/drive/v3/") != std::string::npos) found.push_back(request);
        return found;
    }

    FakeGoogleServer google;
    TestBrowser browser;
    InMemorySecretStore secrets;
    OAuthTokenStore tokenStore{secrets};
    std::shared_ptr<HttpClient> http = std::make_shared<CurlHttpClient>();
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(kNow);
    // Must stay below the server, browser, token store, HTTP client and clock: members are built
    // in declaration order, and `makeStorage` uses all five. It is also destroyed before them.
    std::unique_ptr<GoogleDriveBackupStorage> storage = makeStorage(google.config());
    testing::TempDir dir;
    int files = 0;
};

TEST_F(GoogleDriveBackupStorageTest, SignsInThroughTheBrowserSavesTheTokensAndUsesThem) {
    EXPECT_FALSE(storage->isAuthenticated());
    storage->signIn();
    EXPECT_TRUE(storage->isAuthenticated());

    // Read from the raw secret store, so this also pins the name under which the tokens are kept:
    // the store's "google_drive" with a prefix. Changing it would leave existing sign-ins unfound.
    const auto saved = secrets.get("backup_oauth_google_drive");
    ASSERT_TRUE(saved);
    const auto tokens = OAuthTokens::fromJson(nlohmann::json::parse(*saved));
    EXPECT_TRUE(google.acceptsAccessToken(tokens.accessToken));
    // The clock doesn't move during the sign-in, so the expiry can be checked exactly: one second
    // short of an hour after `kNow`.
    EXPECT_EQ(tokens.expiresAt, localDateTimeOf(kNow) + 3599s);
    // The browser's visit to the consent page comes before the token exchange, so it is the first
    // request recorded.
    const auto consent = queryOf(google.requests().front().target);
    EXPECT_EQ(valueOf(consent, "scope"), "https://www.googleapis.com/auth/drive.appdata");
    EXPECT_EQ(valueOf(consent, "client_id"), google.clientId());

    upload(*storage, "{\"backup\":1}", "Corvalune-Backup-20250314-090000.encjson");
    EXPECT_EQ(download(*storage, "Corvalune-Backup-20250314-090000.encjson"), "{\"backup\":1}");
    for (const auto& request : driveRequests()) EXPECT_EQ(request.header("Authorization"), "Bearer " + tokens.accessToken);
}

TEST_F(GoogleDriveBackupStorageTest, SignInIsRefusedBeforeAnythingWhenNoClientIsConfigured) {
    auto config = google.config();
    config.clientId.clear();
    auto unconfigured = makeStorage(config);
    try {
        unconfigured->signIn();
        ADD_FAILURE() << "signed in";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Falta configurar el cliente de Google (LUMAREST_GOOGLE_CLIENT_ID o google-cloud.json).");
    }
    // The missing client must be noticed before the flow starts: no page was opened and no request
    // went out.
    EXPECT_TRUE(google.requests().empty());
    EXPECT_TRUE(browser.pages().empty());
}

TEST_F(GoogleDriveBackupStorageTest, AFailedSignInSavesNothingAndKeepsTheEarlierTokens) {
    google.refuseConsent();
    expectStorageFailure([&] { storage->signIn(); }, BackupStorageException::authenticationRequired());
    EXPECT_FALSE(storage->isAuthenticated());

    // The second attempt starts with good tokens in place, to show that a refused consent neither
    // clears nor overwrites them.
    const auto earlier = signedInUntil(localDateTimeOf(kNow) + 1h);
    expectStorageFailure([&] { storage->signIn(); }, BackupStorageException::authenticationRequired());
    EXPECT_EQ(tokenStore.read("google_drive")->accessToken, earlier.accessToken);
}

TEST_F(GoogleDriveBackupStorageTest, EveryOperationNeedsASignInFirst) {
    // Nothing is stored, so each call must fail with `authenticationRequired`.
    // `authenticationExpired` is a different case, for tokens that exist but are refused.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"list", [&] { storage->list(); }},
        {"upload", [&] { upload(*storage, "x", "a.encjson"); }},
        {"download", [&] { download(*storage, "a.encjson"); }},
        {"newest", [&] { storage->newest("a.encjson"); }},
        {"remove older copies", [&] { storage->removeOlderCopies("a.encjson"); }},
        {"remove", [&] { storage->remove("a.encjson"); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        expectStorageFailure(operation, BackupStorageException::authenticationRequired());
    }
    EXPECT_TRUE(google.requests().empty());
}

TEST_F(GoogleDriveBackupStorageTest, AnExpiredTokenIsRefreshedAndSavedBeforeTheRequest) {
    // Expiring exactly now is still valid: no refresh.
    const auto current = signedInUntil(localDateTimeOf(kNow));
    storage->list();
    // One request in all, the listing itself; a refresh would have added a second.
    EXPECT_EQ(google.requests().size(), 1u);
    EXPECT_EQ(tokenStore.read("google_drive")->accessToken, current.accessToken);

    // A moment later it has expired; the fake no longer takes it either.
    clock->set(kNow + 1ms, DateOnly::fromInstantUtc(kNow));
    // With the old access token revoked, the download can only work if a new one was fetched and
    // used.
    google.revokeAccessTokens();
    google.putFile("a.encjson", "content");
    EXPECT_TRUE(storage->isAuthenticated());
    EXPECT_EQ(download(*storage, "a.encjson"), "content");

    const auto requests = google.requests();
    // Index 0 is the earlier listing, 1 the refresh, and the lookup and download come after it.
    // The refresh has to precede the first Drive request that needs the new token.
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests[1].path, "/token");
    EXPECT_EQ(valueOf(testing::formOf(requests[1].body), "refresh_token"), current.refreshToken);
    const auto saved = tokenStore.read("google_drive");
    EXPECT_TRUE(google.acceptsAccessToken(saved->accessToken));
    // The refresh token survives the refresh. Losing it here would force a new sign-in at the next
    // expiry.
    EXPECT_EQ(saved->refreshToken, current.refreshToken);
    // The new lifetime counts from the moved clock, 1 ms past `kNow`, not from the first sign-in.
    EXPECT_EQ(saved->expiresAt, localDateTimeOf(kNow + 1ms) + 3599s);
}

TEST_F(GoogleDriveBackupStorageTest, ARefusedRefreshMeansSigningInAgain) {
    tokenStore.save("google_drive", {"ya29.old", "1//revoked", localDateTimeOf(kNow) - 1s});
    expectStorageFailure([&] { storage->list(); }, BackupStorageException::authenticationExpired());
    // The failure comes from the token endpoint, so Drive is never asked with a token known to
    // have expired.
    EXPECT_TRUE(driveRequests().empty());
}

TEST_F(GoogleDriveBackupStorageTest, UploadsNeverReplaceAndFilesAreFoundByName) {
    signedInUntil(localDateTimeOf(kNow) + 1h);
    // Two uploads under one name make two files, because Drive identifies files by id and allows
    // equal names. The storage's lookups by name then pick the newest.
    upload(*storage, "first", "Lumarest-Sync-Current.encjson");
    upload(*storage, "second, longer", "Lumarest-Sync-Current.encjson");
    upload(*storage, "other", "Corvalune-Backup-20250314-093005.encjson");

    const auto stored = google.files();
    ASSERT_EQ(stored.size(), 3u);
    const auto listed = storage->list();
    ASSERT_EQ(listed.size(), 3u);
    // Compared position by position, so the listing must come in the same order as the fake's
    // files, with sizes and times belonging to the right entry.
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(listed[i].filename, stored[i].name);
        EXPECT_EQ(listed[i].sizeBytes, static_cast<std::int64_t>(stored[i].content.size()));
        EXPECT_EQ(listed[i].createdAt, instantOf(stored[i].createdTime));
    }
    EXPECT_EQ(listed[0].filename, listed[1].filename);

    EXPECT_EQ(download(*storage, "Lumarest-Sync-Current.encjson"), "second, longer") << "the newest of the name";
    // Removes just the newest copy, so the next download of that name gets the one before it:
    // "second, longer" goes and "first" comes back.
    storage->remove("Lumarest-Sync-Current.encjson");
    EXPECT_EQ(download(*storage, "Lumarest-Sync-Current.encjson"), "first");
    storage->remove("Corvalune-Backup-20250314-093005.encjson");
    ASSERT_EQ(google.files().size(), 1u);
    EXPECT_EQ(google.files()[0].content, "first");
}

TEST_F(GoogleDriveBackupStorageTest, AMissingNameIsFileNotFoundWithThatName) {
    signedInUntil(localDateTimeOf(kNow) + 1h);
    google.putFile("present.encjson", "x");
    expectStorageFailure([&] { download(*storage, "absent.encjson"); },
                         BackupStorageException::fileNotFound("absent.encjson"));
    // `newest` answers an absent file with `nullopt`, whereas `download` and `remove` throw, so
    // callers can ask whether a file exists without catching anything.
    EXPECT_EQ(storage->newest("absent.encjson"), std::nullopt);
    expectStorageFailure([&] { storage->remove("absent.encjson"); },
                         BackupStorageException::fileNotFound("absent.encjson"));
    EXPECT_EQ(google.files().size(), 1u);
}

TEST_F(GoogleDriveBackupStorageTest, NamesWithQuotesAndBackslashesAreEscapedInTheQuery) {
    signedInUntil(localDateTimeOf(kNow) + 1h);
    const std::string tricky = R"(it's a \ back'up.encjson)";
    // Without escaping, the first quote in the name would close the literal after "it", and the
    // lookup could take this file for the one wanted.
    google.putFile("it", "decoy");
    google.putFile(tricky, "the one");
    EXPECT_EQ(download(*storage, tricky), "the one");
    const auto lookup = queryOf(driveRequests().front().target);
    // Quotes and backslashes each get one backslash in front. Escaping the quotes first and the
    // backslashes afterwards would double the ones just added, so both must be done in one pass or
    // backslashes first.
    EXPECT_EQ(valueOf(lookup, "q"), R"(name = 'it\'s a \\ back\'up.encjson')");
    EXPECT_EQ(valueOf(lookup, "spaces"), "appDataFolder");
    EXPECT_EQ(valueOf(lookup, "fields"), "nextPageToken,files(id,size,appProperties)");
    // Drive does the sorting, so the first match is the newest copy and the lookup needn't ask for
    // the creation time in `fields`.
    EXPECT_EQ(valueOf(lookup, "orderBy"), "createdTime desc");
}

TEST_F(GoogleDriveBackupStorageTest, AFileWithoutSizeOrCreationTimeListsAsZeroBytesCreatedNow) {
    signedInUntil(localDateTimeOf(kNow) + 1h);
    google.putFile("bare.encjson", "abc", /*reportSize=*/false, /*reportCreatedTime=*/false);
    const auto listed = storage->list();
    ASSERT_EQ(listed.size(), 1u);
    // A missing size becomes 0 and a missing creation time the clock's present moment, which the
    // fixed clock makes exactly `kNow`. The entry is still listed instead of failing the whole
    // listing.
    EXPECT_EQ(listed[0], (BackupFileInfo{"bare.encjson", kNow, 0}));
    const auto query = queryOf(driveRequests().front().target);
    EXPECT_EQ(valueOf(query, "fields"), "nextPageToken,files(id,name,createdTime,size)");
    EXPECT_EQ(valueOf(query, "spaces"), "appDataFolder");
    EXPECT_TRUE(valueOf(query, "q").empty());
}

TEST_F(GoogleDriveBackupStorageTest, DriveFailuresMapToStorageFailuresWithoutTheToken) {
    const auto tokens = signedInUntil(localDateTimeOf(kNow) + 1h);
    struct Case {
        int status;
        BackupStorageException expected;
    };
    // 403 and 507 both mean a full quota to the caller. The 500 has no case of its own, so it
    // becomes `unknown` with the message taken from Google's error body.
    const std::vector<Case> cases = {
        {401, BackupStorageException::authenticationExpired()},
        {403, BackupStorageException::quotaExceeded()},
        {507, BackupStorageException::quotaExceeded()},
        {404, BackupStorageException::fileNotFound("")},
        {500, BackupStorageException::unknown("Fake Google error 500.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        google.failWith(Endpoint::drive, c.status);
        try {
            upload(*storage, "x", "a.encjson");
            ADD_FAILURE() << "uploaded";
        } catch (const BackupStorageException& e) {
            EXPECT_EQ(e, c.expected) << e.describe();
            // Descriptions may be shown or logged, so the access token must not turn up in them
            // for any status.
            EXPECT_EQ(e.describe().find(tokens.accessToken), std::string::npos);
        }
        // Switches the failure off again, so that each status is tested on its own.
        google.heal();
    }
    google.revokeAccessTokens();  // the fake's own 401, not a switch
    expectStorageFailure([&] { storage->list(); }, BackupStorageException::authenticationExpired());
}

TEST_F(GoogleDriveBackupStorageTest, AnswersWithoutGooglesErrorBodyAreUnknownWithTheStatusOrWhatWasWrong) {
    signedInUntil(localDateTimeOf(kNow) + 1h);
    struct Case {
        int status;
        std::string body;
        BackupStorageException expected;
    };
    // Without a JSON error body, a failed answer is described by its status number alone. A 200
    // that isn't JSON must fail too: read as an empty listing, it would make the backups seem to
    // have gone.
    const std::vector<Case> cases = {
        {502, "<html>Bad Gateway</html>", BackupStorageException::unknown("502")},
        {200, "<html>a captive portal</html>",
         BackupStorageException::unknown("La lista de archivos de Drive no es JSON.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        testing::FakeHttpServer proxy;  // something between us and Drive
        proxy.server().Get("/drive/v3/files", [&](const httplib::Request&, httplib::Response& response) {
            response.status = c.status;
            response.set_content(c.body, "text/html");
        });
        proxy.start();
        // Only the Drive address moves to the proxy. The tokens are valid for another hour, so no
        // refresh is needed and the listing is the first request sent.
        auto config = google.config();
        config.driveBaseUrl = proxy.baseUrl();
        auto behindProxy = makeStorage(config);
        expectStorageFailure([&] { behindProxy->list(); }, c.expected);
    }
}

TEST_F(GoogleDriveBackupStorageTest, AnUnreachableDriveIsANetworkError) {
    signedInUntil(localDateTimeOf(kNow) + 1h);
    auto config = google.config();
    // Nobody listens on this port, so the connection fails without any HTTP status. That has to be
    // told apart from an answer that reports an error.
    config.driveBaseUrl = "http://127.0.0.1:" + std::to_string(testing::unusedLoopbackPort());
    auto offline = makeStorage(config);
    expectStorageFailure([&] { offline->list(); }, BackupStorageException::networkError());
}

TEST_F(GoogleDriveBackupStorageTest, TwoDevicesShareTheFolder) {
    storage->signIn();
    upload(*storage, "from the laptop", "Lumarest-Sync-Current.encjson");

    // The phone gets its own secret store and signs in for itself, so the Google account on the
    // fake is the only thing through which the file can reach it.
    InMemorySecretStore phoneSecrets;
    OAuthTokenStore phoneTokens(phoneSecrets);
    auto flow = std::make_shared<OAuthPkceFlow>(http, browser.opener(), OAuthPkceFlow::Limits{5s, 2s}, clock);
    GoogleDriveBackupStorage phone(google.config(), phoneTokens, http, flow, {}, clock);
    phone.signIn();
    EXPECT_EQ(download(phone, "Lumarest-Sync-Current.encjson"), "from the laptop");
    EXPECT_NE(phoneTokens.read("google_drive")->accessToken, tokenStore.read("google_drive")->accessToken);
}

TEST_F(GoogleDriveBackupStorageTest, EveryPageOfTheListingIsRead) {
    signedInUntil(localDateTimeOf(kNow) + 1h);
    // Eight files at two per page make four pages. The storage must follow `pageToken` until no
    // further page is announced.
    google.setLargestPage(2);
    for (int i = 0; i < 5; ++i) google.putFile("Corvalune-Backup-2025031" + std::to_string(i) + "-090000.encjson", "b");
    for (int i = 0; i < 3; ++i) google.putFile("Lumarest-Sync-Current.encjson", "copia " + std::to_string(i));

    EXPECT_EQ(storage->list().size(), 8u) << "four pages of two";
    // Collected right after the listing, because later calls add Drive requests of their own and
    // the count of four would no longer hold.
    const auto pageTokens = [&] {
        std::vector<std::string> tokens;
        for (const auto& request : driveRequests()) tokens.push_back(valueOf(queryOf(request.target), "pageToken"));
        return tokens;
    }();
    ASSERT_EQ(pageTokens.size(), 4u);
    EXPECT_TRUE(pageTokens[0].empty());
    EXPECT_FALSE(pageTokens[3].empty()) << "each page asks for the one after it";

    // Three copies share the name. "copia 0" and "copia 1" are deleted and the newest stays, so
    // the total falls from 8 to 6.
    storage->removeOlderCopies("Lumarest-Sync-Current.encjson");
    EXPECT_EQ(storage->list().size(), 6u) << "the two older copies, on two pages, are gone";
    EXPECT_EQ(download(*storage, "Lumarest-Sync-Current.encjson"), "copia 2");

    // Drive may answer an empty page before the end: the lookup reads on.
    google.answerAnEmptyPageFirst();
    EXPECT_EQ(download(*storage, "Lumarest-Sync-Current.encjson"), "copia 2");
    EXPECT_EQ(storage->list().size(), 6u);
}

TEST_F(GoogleDriveBackupStorageTest, UploadsGoInResumableChunksWithTheirPropertiesAndNeverWhole) {
    signedInUntil(localDateTimeOf(kNow) + 1h);
    // Uses the smallest chunk unit, so that a file of 600,000 bytes already needs several chunks.
    auto chunked = makeStorage(google.config(), {.uploadChunkBytes = DriveLimits::kUploadChunkUnit});
    std::string content(600000, '\0');
    // The pattern repeats every 26 bytes, and a chunk of 262,144 leaves a remainder of 12, so the
    // second chunk starts with 'm' and not 'a'. Chunks that are swapped or sent twice therefore
    // change the content.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + i % 26);
    const FileProperties properties{{"envelopeChecksum", "sha256:" + std::string(64, '1')}, {"otra", "x"}};
    std::vector<std::pair<std::uint64_t, std::uint64_t>> sent, received;
    upload(*chunked, content, "grande.encjson", properties,
           [&](std::uint64_t done, std::uint64_t total) { sent.emplace_back(done, total); });
    // Two full chunks make 524,288 bytes, and the remaining 75,712 complete the 600,000. Only the
    // last chunk may be shorter than the unit.
    EXPECT_EQ(google.chunkSizes(), (std::vector<std::size_t>{262144, 262144, 75712}));
    ASSERT_EQ(google.files().size(), 1u);
    EXPECT_EQ(google.files()[0].content, content);
    using Reports = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
    EXPECT_EQ(sent, (Reports{{0, 600000}, {262144, 600000}, {524288, 600000}, {600000, 600000}}))
        << "what Drive confirmed, chunk by chunk";

    const auto head = chunked->newest("grande.encjson");
    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(head->sizeBytes, 600000);
    EXPECT_EQ(head->properties, properties);
    EXPECT_EQ(chunked->readTail(*head, 100), content.substr(content.size() - 100));
    // Has to be checked before the next `readTail`, which fetches the whole file and raises the
    // count of bytes served.
    EXPECT_EQ(google.mediaBytesServed(), 100u) << "a Range request, not the file";
    EXPECT_EQ(chunked->readTail(*head, 1000000), content) << "a tail longer than the file is all of it";
    EXPECT_EQ(download(*chunked, "grande.encjson",
                       [&](std::uint64_t done, std::uint64_t total) { received.emplace_back(done, total); }),
              content);
    // How many reports a download makes depends on how the bytes arrive, so only the first, the
    // last and their rising order are checked.
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received.front(), std::make_pair(std::uint64_t{0}, std::uint64_t{600000}));
    EXPECT_EQ(received.back(), std::make_pair(std::uint64_t{600000}, std::uint64_t{600000}));
    EXPECT_TRUE(std::is_sorted(received.begin(), received.end()));

    // An empty file has no bytes to fill a chunk, yet the upload must still be completed and
    // create a file that can be found and read.
    upload(*chunked, "", "vacío.encjson");
    EXPECT_EQ(download(*chunked, "vacío.encjson"), "");
    EXPECT_EQ(chunked->newest("vacío.encjson")->properties, FileProperties{});
}

TEST_F(GoogleDriveBackupStorageTest, TheBytesOfAnUploadGoOnlyToDrivesOwnHost) {
    const auto tokens = signedInUntil(localDateTimeOf(kNow) + 1h);
    testing::FakeHttpServer elsewhere;
    // Accepts a PUT on any path and records it, so if the storage did follow the foreign address,
    // the upload would succeed and leave a trace.
    elsewhere.server().Put(".*", [&](const httplib::Request& request, httplib::Response& response) {
        elsewhere.record(request);
        response.status = 200;
    });
    elsewhere.start();
    testing::FakeHttpServer proxy;  // answers the session with an address on another host
    proxy.server().Post("/upload/drive/v3/files", [&](const httplib::Request&, httplib::Response& response) {
        response.status = 200;
        // The session answer looks successful except for its address, which belongs to the other
        // server. The storage must compare it with its own Drive address before sending a chunk.
        response.set_header("Location", elsewhere.baseUrl() + "/upload?upload_id=1");
    });
    proxy.start();
    auto config = google.config();
    config.driveBaseUrl = proxy.baseUrl();
    auto misled = makeStorage(config);
    try {
        upload(*misled, "secreto", "a.encjson");
        ADD_FAILURE() << "uploaded";
    } catch (const BackupStorageException& e) {
        // Only the kind of failure is fixed here; its wording may change without breaking the
        // test.
        EXPECT_EQ(e.kind(), BackupStorageException::Case::unknown) << e.describe();
    }
    EXPECT_TRUE(elsewhere.requests().empty()) << "neither the bytes nor the token " << tokens.accessToken;
}

TEST_F(GoogleDriveBackupStorageTest, PastItsDeadlineARequestIsCutAndNoneIsStarted) {
    signedInUntil(localDateTimeOf(kNow) + 1h);
    google.stall(Endpoint::drive);
    // The deadline is a point in real time and stays set on the storage. It covers later calls
    // too, not just the next one.
    storage->finishBy(std::chrono::steady_clock::now() + 300ms);
    const auto started = std::chrono::steady_clock::now();
    expectStorageFailure([&] { storage->list(); }, BackupStorageException::networkError());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s) << "cut at the deadline, not at the stall's end";
    // Counted after the cut request. The deadline has passed by now, so `newest` must fail without
    // adding to this number.
    const auto requests = google.requests().size();
    expectStorageFailure([&] { storage->newest("a.encjson"); }, BackupStorageException::networkError());
    EXPECT_EQ(google.requests().size(), requests);
}

}  // namespace
}  // namespace lumarest
