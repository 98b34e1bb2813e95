#pragma once

#include <filesystem>
#include <memory>

#include "application/backup/cloud_backup.h"
#include "platform/browser_opener.h"

namespace lumarest {

class HttpClient;
class OAuthTokenStore;

// Google Drive when the settings choose it, no storage otherwise (none chosen,
// or OneDrive, which has none). The Google configuration is read from the data
// directory and the environment each time a storage is made, so a fixed
// google-cloud.json is taken at the next rebuild.
CloudBackup::StorageFactory googleDriveStorageFactory(std::filesystem::path dataDirectory, OAuthTokenStore& tokens,
                                                      std::shared_ptr<HttpClient> http, BrowserOpener openBrowser);

// The same over libcurl: what AppContainer uses unless told otherwise.
CloudBackup::StorageFactory googleDriveOverCurl(std::filesystem::path dataDirectory, OAuthTokenStore& tokens,
                                                BrowserOpener openBrowser);

}  // namespace lumarest
