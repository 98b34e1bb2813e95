/*
 * Returns a function that builds the backup storage and its sign-in action afresh from the parts
 * on each call.
 */
#include "presentation/app/google_drive_storage_factory.h"

#include "data/cloud/google_drive_backup_storage.h"
#include "data/cloud/oauth_pkce_flow.h"

namespace lumarest {

CloudBackup::StorageFactory googleDriveStorageFactory(GoogleDriveStorageParts parts) {
    return [parts = std::move(parts)](const BackupSettings& settings) -> CloudBackup::Storage {
        // Any other provider gets an empty Storage.
        if (settings.provider != BackupProviderType::googleDrive) return {};
        auto flow = std::make_shared<OAuthPkceFlow>(parts.http, parts.openBrowser);
        auto drive = std::make_shared<GoogleDriveBackupStorage>(parts.loadConfig(), parts.tokens(), parts.http, flow);
        // The action shares ownership of drive, so signing in works however long it is kept.
        return {drive, [drive] { drive->signIn(); }};
    };
}

}  // namespace lumarest
