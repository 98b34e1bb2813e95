/*
 * Turns backup settings into a usable storage. The returned factory gives an empty Storage for
 * another provider, otherwise a Drive storage with its own sign-in flow; the curl variant only
 * supplies the HTTP client, shared by every storage made.
 */
#include "application/backup/google_drive_storage_factory.h"

#include "data/cloud/google_drive_backup_storage.h"
#include "data/cloud/oauth_pkce_flow.h"
#include "platform/curl_http_client.h"

namespace lumarest {

CloudBackup::StorageFactory googleDriveStorageFactory(std::filesystem::path dataDirectory, OAuthTokenStore& tokens,
                                                      std::shared_ptr<HttpClient> http, BrowserOpener openBrowser) {
    // The token store is held by reference, so it must outlive the factory; the rest is copied in.
    return [=, &tokens](const BackupSettings& settings) {
        if (settings.provider != BackupProviderType::googleDrive) return CloudBackup::Storage{};
        auto flow = std::make_shared<OAuthPkceFlow>(http, openBrowser);
        auto drive = std::make_shared<GoogleDriveBackupStorage>(GoogleCloudConfig::load(dataDirectory), tokens, http,
                                                                std::move(flow));
        // The sign-in shares ownership of the storage, so it stays callable after `files` is
        // released.
        return CloudBackup::Storage{drive, [drive] { drive->signIn(); }};
    };
}

CloudBackup::StorageFactory googleDriveOverCurl(std::filesystem::path dataDirectory, OAuthTokenStore& tokens,
                                                BrowserOpener openBrowser) {
    return googleDriveStorageFactory(std::move(dataDirectory), tokens, std::make_shared<CurlHttpClient>(),
                                     std::move(openBrowser));
}

}  // namespace lumarest
