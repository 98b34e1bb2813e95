#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "application/backup/transfer_progress.h"
#include "domain/backup/backup_storage_repository.h"

namespace lumarest {

class LedgerWorker;
class BackupDataSource;
class LedgerReplacement;
class Clock;

// Encrypted backups of the whole ledger in the cloud folder. Files go up and
// come down through private temporary files beside the ledger. Blocks on the
// ledger worker, the key derivation and the network: call it off the UI thread.
class BackupService {
public:
    BackupService(LedgerWorker& worker, BackupDataSource& source, std::shared_ptr<BackupStorageRepository> storage,
                  LedgerReplacement& replacement, std::filesystem::path workDirectory, const Clock& clock);

    // Exports, encrypts and uploads under a new name (filenameFor the local time
    // when the encryption ended); returns that name. Does not record the moment:
    // callers write backup_last_backup_at. `progress` follows the export, then
    // the upload, each filling half of one bar.
    std::string createBackup(const std::string& password, const TransferProgress& progress = {});
    std::vector<BackupFileInfo> listBackups();
    // Downloads, refuses a newer schema before any password check, decrypts and
    // replaces the whole ledger in one transaction: a failure changes nothing.
    // The ledger replaced is kept for undo (LedgerReplacement). `progress`
    // follows the download, then the restore, each filling half of one bar.
    void restoreBackup(const std::string& filename, const std::string& password, const TransferProgress& progress = {});
    void deleteBackup(const std::string& filename);

    // "Corvalune-Backup-20250314-093005.encjson" for 14 March 2025, 09:30:05 local time.
    static std::string filenameFor(std::chrono::local_seconds moment);

private:
    LedgerWorker& worker_;
    BackupDataSource& source_;
    std::shared_ptr<BackupStorageRepository> storage_;
    LedgerReplacement& replacement_;
    std::filesystem::path workDirectory_;
    const Clock& clock_;
};

}  // namespace lumarest
