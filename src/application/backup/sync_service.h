#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "application/backup/transfer_progress.h"
#include "domain/backup/backup_storage_repository.h"
#include "domain/usecases/sync/sync_decision_use_case.h"

namespace lumarest {

class LedgerWorker;
class AppDatabase;
class BackupDataSource;
class ConfigRepository;
class LedgerReplacement;
class Clock;

enum class SyncOutcome { pushed, pulled, noop, conflict };
enum class SyncConflictResolution { keepLocal, keepRemote };

// Keeps devices in step through one encrypted sync file in the cloud folder:
// whole databases move, never single records. What is compared is what the
// user changed (see SyncDecisionUseCase): this device's data fingerprint
// against the one at its last sync (kept in SyncLocalState, recomputed only
// after a write), and the file's checksum against sync_last_checksum. The
// file is described by the checksum and data fingerprint recorded on it at
// upload (no download), else by its last bytes. A push deletes the older
// copies of the file; a pull goes through LedgerReplacement (a copy is kept
// for undo). Blocks: call it off the UI thread.
class SyncService {
public:
    static constexpr const char* kSyncFileName = "Lumarest-Sync-Current.encjson";
    // What a push records on the file (Drive's appProperties).
    static constexpr const char* kFileChecksumProperty = "envelopeChecksum";
    static constexpr const char* kDataFingerprintProperty = "ledgerFingerprint1";

    SyncService(LedgerWorker& worker, AppDatabase& db, BackupDataSource& source, ConfigRepository& config,
                std::shared_ptr<BackupStorageRepository> storage, LedgerReplacement& replacement, const Clock& clock);

    // Pushes, pulls or does nothing as the decision says; conflict moves and
    // writes nothing (the caller asks the user). `progress` follows the
    // export then the upload of a push, or the download then the restore of a
    // pull, each filling half of one bar (progressPhase).
    SyncOutcome sync(const std::string& password, const TransferProgress& progress = {});
    // sync() when the user changed something here since the last sync, else
    // nothing, without a request: for leaving the application.
    std::optional<SyncOutcome> syncIfChangedHere(const std::string& password);
    void resolveConflictKeepLocal(const std::string& password, const TransferProgress& progress = {});
    void resolveConflictKeepRemote(const std::string& password, const TransferProgress& progress = {});

private:
    SyncState localState();
    std::optional<SyncState::Remote> remoteState();
    SyncOutcome syncFrom(SyncState state, const std::string& password, const TransferProgress& progress);
    void push(const std::string& password, const TransferProgress& progress);
    void pull(const std::string& password, const TransferProgress& progress);
    void record(const std::string& fileChecksum, const std::string& dataFingerprint);
    std::string localFileChecksum();
    std::filesystem::path workDirectory() const;

    LedgerWorker& worker_;
    AppDatabase& db_;
    BackupDataSource& source_;
    ConfigRepository& config_;
    std::shared_ptr<BackupStorageRepository> storage_;
    LedgerReplacement& replacement_;
    const Clock& clock_;
};

}  // namespace lumarest
