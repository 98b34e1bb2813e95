#pragma once

#include <functional>
#include <memory>

#include "application/backup/cloud_backup.h"
#include "data/cloud/google_cloud_config.h"
#include "platform/browser_opener.h"

namespace lumarest {

class HttpClient;
class OAuthTokenStore;

// What the backup storage of the app is made from.
struct GoogleDriveStorageParts {
    // Read again each time the storage is rebuilt, so a corrected file counts without a restart.
    std::function<GoogleCloudConfig()> loadConfig;
    std::function<OAuthTokenStore&()> tokens;
    std::shared_ptr<HttpClient> http;
    BrowserOpener openBrowser;
};

// The storage the backup settings select: Google Drive, signed in through the
// browser; none for OneDrive or no provider.
CloudBackup::StorageFactory googleDriveStorageFactory(GoogleDriveStorageParts parts);

}  // namespace lumarest
