#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "application/backup/sync_service.h"
#include "domain/backup/backup_settings.h"

namespace lumarest {

class LedgerWorker;
class AppDatabase;
class ConfigRepository;
class BackupDataSource;
class BackupPasswordStore;
class BackupService;
class LedgerReplacement;
class Clock;

// The shared objects of backup and sync: the backup settings read from the
// `config` table (afresh each time: a restore or a pull replaces them), the
// storage they select, and the backup and sync services over it, made on
// first use and kept until invalidate() or until the provider changes. Every
// call may block on the ledger worker, the secure store or the network: call
// them off the UI thread. Thread-safe.
class CloudBackup {
public:
    // The storage the settings select: no files when there is none (no
    // provider, OneDrive), and its browser sign-in when it has one.
    struct Storage {
        std::shared_ptr<BackupStorageRepository> files;
        std::function<void()> signIn;
    };
    using StorageFactory = std::function<Storage(const BackupSettings&)>;
    enum class WhenBusy { drop, wait };

    CloudBackup(LedgerWorker& worker, AppDatabase& db, ConfigRepository& config, BackupDataSource& source,
                BackupPasswordStore& passwords, LedgerReplacement& replacement, StorageFactory makeStorage,
                const Clock& clock);
    ~CloudBackup();

    BackupSettings backupSettings();
    std::shared_ptr<BackupStorageRepository> backupStorage();
    std::shared_ptr<BackupService> backupService();
    std::shared_ptr<SyncService> syncService();
    // After a change of provider or a sign-in: the next call rebuilds them all.
    void invalidate();

    // The browser sign-in of the current storage, then invalidate(). Throws
    // BackupStorageException; std::logic_error when the storage has none.
    void signIn();

    // The settings keys, read and written in ledger jobs.
    void setProvider(std::optional<BackupProviderType> provider);  // then invalidate()
    void setFrequency(BackupFrequency frequency);
    // Unchecking also forgets the remembered password.
    void setRememberPassword(bool remember);
    std::optional<std::chrono::sys_time<std::chrono::milliseconds>> lastBackupAt();
    // Writes backup_last_backup_at as `moment` in UTC ISO 8601.
    void recordBackupMade(std::chrono::sys_time<std::chrono::milliseconds> moment);
    bool syncEnabled();
    void setSyncEnabled(bool enabled);
    std::optional<std::chrono::sys_time<std::chrono::milliseconds>> lastSyncedAt();

    // One sync at a time, whoever asks: with drop, a run requested while one
    // is going returns nothing at once; with wait, it runs after it. Throws
    // std::logic_error when there is no sync service. `progress`: see SyncService::sync.
    std::optional<SyncOutcome> runSync(const std::string& password, WhenBusy whenBusy,
                                       const TransferProgress& progress = {});
    // The same, when the user changed something here since the last sync; nothing otherwise.
    std::optional<SyncOutcome> runSyncIfChangedHere(const std::string& password, WhenBusy whenBusy);
    void resolveConflict(SyncConflictResolution resolution, const std::string& password,
                         const TransferProgress& progress = {});

    // Puts back the ledger the last restore, pull or undo replaced (see
    // LedgerReplacement), never in the middle of a sync.
    void undoReplacement();
    // From now on, every request of the storage ends by `deadline` (quitting).
    void finishBy(BackupStorageRepository::Deadline deadline);

private:
    Storage storage();
    std::optional<std::string> readKey(const std::string& key);
    void writeKey(const std::string& key, const std::string& value);
    std::shared_ptr<SyncService> requireSyncService();
    std::unique_lock<std::mutex> syncTurn(WhenBusy whenBusy);

    LedgerWorker& worker_;
    AppDatabase& db_;
    ConfigRepository& config_;
    BackupDataSource& source_;
    BackupPasswordStore& passwords_;
    LedgerReplacement& replacement_;
    StorageFactory makeStorage_;
    const Clock& clock_;

    std::mutex mutex_;  // guards what follows
    std::optional<Storage> storage_;
    std::optional<BackupProviderType> storageProvider_;  // what storage_ was made for
    std::shared_ptr<BackupService> backupService_;
    std::shared_ptr<SyncService> syncService_;

    std::optional<BackupStorageRepository::Deadline> deadline_;  // applied to every storage made
    std::mutex syncRun_;  // held while a sync, a conflict resolution or an undo runs
};

}  // namespace lumarest
