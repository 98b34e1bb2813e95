/*
 * Builds a ready-to-use Drive storage for a test and ties the lifetime of everything it was built
 * from to the one pointer the caller receives.
 */
#pragma once

#include <memory>
#include <optional>

#include "data/backup/oauth_token_store.h"
#include "data/cloud/google_drive_backup_storage.h"
#include "data/cloud/local_date_time.h"
#include "data/cloud/oauth_pkce_flow.h"
#include "platform/curl_http_client.h"
#include "platform/in_memory_secret_store.h"
#include "support/fake_google_server.h"

namespace lumarest::testing {

// The app's own Google Drive storage over libcurl, against `google`, already
// signed in (tokens the fake accepts for a day), as one device holds it.
inline std::shared_ptr<GoogleDriveBackupStorage> signedInDrive(FakeGoogleServer& google,
                                                               GoogleDriveBackupStorage::Limits limits = {}) {
    // Members are built in this order and destroyed in reverse, so the drive goes before the token
    // store and the secrets it was set up with. The drive is optional because it is built later,
    // once tokens are saved.
    struct Device {
        InMemorySecretStore secrets;
        OAuthTokenStore tokens{secrets};
        std::optional<GoogleDriveBackupStorage> drive;
    };
    auto device = std::make_shared<Device>();
    const auto issued = google.issueTokens();
    device->tokens.save(GoogleDriveBackupStorage::kProviderKey,
                        {issued.accessToken, issued.refreshToken,
                         localDateTimeOf(SystemClock().now()) + std::chrono::hours(24)});
    auto http = std::make_shared<CurlHttpClient>();
    auto flow = std::make_shared<OAuthPkceFlow>(http, [](const std::string&) { return false; });
    device->drive.emplace(google.config(), device->tokens, http, std::move(flow), limits);
    // Shares ownership of the whole device while pointing at its drive, so the stores live until
    // the last copy of this pointer is gone.
    return std::shared_ptr<GoogleDriveBackupStorage>(device, &*device->drive);
}

}  // namespace lumarest::testing
