#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "domain/backup/backup_file_info.h"
#include "domain/backup/transfer_progress.h"

namespace lumarest {

// Small texts the program attaches to a file it uploads (Drive's
// appProperties): read back with the file's description, without its content.
using FileProperties = std::map<std::string, std::string>;

// The newest copy of a name, as the folder describes it.
struct StoredFileHead {
    std::string handle;  // the service's own reference to this copy (for readTail)
    std::int64_t sizeBytes = 0;
    FileProperties properties;  // empty for a file uploaded without any
};

// The cloud folder that holds backups and the sync file. Files are addressed
// by name; a name may have several copies, since an upload never replaces,
// and reading by name takes the newest. Contents go through files on disk
// (hundreds of MB for a large ledger). Every operation blocks on the network
// (call it off the UI thread) and fails with BackupStorageException.
class BackupStorageRepository {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    virtual ~BackupStorageRepository() = default;
    // Every file of the folder, in the service's order.
    virtual std::vector<BackupFileInfo> list() = 0;
    // The bytes of `source` as a new file named `filename`, with `properties`;
    // `sent` follows the bytes the service has confirmed (may be empty).
    virtual void upload(const std::filesystem::path& source, const std::string& filename,
                        const FileProperties& properties, const TransferProgress& sent) = 0;
    // The newest copy of `filename` written to `destination` (created or
    // truncated); `received` follows its bytes when the service gives their
    // number (may be empty).
    virtual void download(const std::string& filename, const std::filesystem::path& destination,
                          const TransferProgress& received) = 0;
    // The newest copy of `filename`, without its content; nothing when there is none.
    virtual std::optional<StoredFileHead> newest(const std::string& filename) = 0;
    // The last `bytes` bytes of that copy (all of it when it is shorter).
    virtual std::string readTail(const StoredFileHead& file, std::int64_t bytes) = 0;
    // Deletes every copy of `filename` but the newest.
    virtual void removeOlderCopies(const std::string& filename) = 0;
    virtual void remove(const std::string& filename) = 0;
    // Whether tokens are stored for this provider (expired or not); no request is made.
    virtual bool isAuthenticated() = 0;
    // From now on every request ends by `deadline` (a transfer under way is
    // cut then), failing with networkError; nothing lifts it again. For a run
    // the program cannot wait for, such as the last sync on quitting.
    virtual void finishBy(Deadline deadline) = 0;
};

}  // namespace lumarest
