#pragma once

#include <memory>
#include <optional>
#include <string>

#include "domain/backup/backup_storage_repository.h"

namespace lumarest {

class LedgerWorker;
class BackupDataSource;
class ConfigRepository;
class Clock;

enum class SyncOutcome { pushed, pulled, noop, conflict };
enum class SyncConflictResolution { keepLocal, keepRemote };

// Keeps devices in step through one encrypted sync file in the cloud folder:
// whole databases move, never single records. Stateless between calls; the
// bookkeeping lives in sync_last_checksum and sync_last_synced_at. Blocks:
// call it off the UI thread.
class SyncService {
public:
    static constexpr const char* kSyncFileName = "Lumarest-Sync-Current.encjson";

    SyncService(LedgerWorker& worker, BackupDataSource& source, ConfigRepository& config,
                std::shared_ptr<BackupStorageRepository> storage, const Clock& clock);

    // Pushes, pulls or does nothing as the three checksums decide; conflict
    // moves and writes nothing (the caller asks the user).
    SyncOutcome sync(const std::string& password);
    void resolveConflictKeepLocal(const std::string& password);
    void resolveConflictKeepRemote(const std::string& password);

private:
    void push(const std::string& password);
    void pull(const std::string& password);
    std::optional<std::string> remoteChecksum();
    std::string localChecksum();
    void persistSynced(const std::string& checksum);

    LedgerWorker& worker_;
    BackupDataSource& source_;
    ConfigRepository& config_;
    std::shared_ptr<BackupStorageRepository> storage_;
    const Clock& clock_;
};

}  // namespace lumarest
