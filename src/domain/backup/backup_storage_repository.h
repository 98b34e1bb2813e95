#pragma once

#include <string>
#include <vector>

#include "domain/backup/backup_file_info.h"

namespace lumarest {

// The cloud folder that holds backups and the sync file. Files are addressed
// by name. Every operation blocks on the network (call it off the UI thread)
// and fails with BackupStorageException.
class BackupStorageRepository {
public:
    virtual ~BackupStorageRepository() = default;
    // Every file of the folder, in the service's order.
    virtual std::vector<BackupFileInfo> list() = 0;
    // Always a new file, even when one of that name exists.
    virtual void upload(const std::string& content, const std::string& filename) = 0;
    virtual std::string download(const std::string& filename) = 0;
    virtual void remove(const std::string& filename) = 0;
    // Whether tokens are stored for this provider (expired or not); no request is made.
    virtual bool isAuthenticated() = 0;
};

}  // namespace lumarest
