#pragma once

#include <chrono>
#include <memory>

#include "data/cloud/drive_files_api.h"
#include "data/cloud/google_cloud_config.h"
#include "domain/backup/backup_storage_repository.h"
#include "domain/time/clock.h"

namespace lumarest {

class HttpClient;
class OAuthTokenStore;
class OAuthPkceFlow;

// The backups in the user's Google Drive, in the application-data folder
// ("appDataFolder") only, over the Drive v3 REST API. Tokens are stored under
// the provider key "google_drive" and refreshed before a request when expired.
class GoogleDriveBackupStorage final : public BackupStorageRepository {
public:
    static constexpr const char* kProviderKey = "google_drive";

    using Limits = DriveLimits;

    // `clock` decides when the stored access token has expired and stands in
    // for a creation time Drive does not give.
    GoogleDriveBackupStorage(GoogleCloudConfig config, OAuthTokenStore& tokens, std::shared_ptr<HttpClient> http,
                             std::shared_ptr<OAuthPkceFlow> flow, Limits limits = {},
                             std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>());
    ~GoogleDriveBackupStorage() override;

    // The browser sign-in, then the tokens saved. Blocks until the user has
    // finished in the browser (at most the flow's wait). Throws
    // BackupStorageException; refused with a Spanish message when no client
    // identifier is configured.
    void signIn();

    std::vector<BackupFileInfo> list() override;
    void upload(const std::filesystem::path& source, const std::string& filename, const FileProperties& properties,
                const TransferProgress& sent) override;
    void download(const std::string& filename, const std::filesystem::path& destination,
                  const TransferProgress& received) override;
    std::optional<StoredFileHead> newest(const std::string& filename) override;
    std::string readTail(const StoredFileHead& file, std::int64_t bytes) override;
    void removeOlderCopies(const std::string& filename) override;
    void remove(const std::string& filename) override;
    bool isAuthenticated() override;
    void finishBy(Deadline deadline) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lumarest
