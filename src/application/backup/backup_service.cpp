/*
 * Moves whole-ledger backups between the ledger and the storage repository, with an encrypted
 * envelope file as the step between. Creating writes the envelope first and uploads it afterwards;
 * restoring downloads it first and only then starts the replacement. Listing and deleting go
 * straight to the storage.
 */
#include "application/backup/backup_service.h"

#include <cstdio>

#include "application/backup/ledger_replacement.h"
#include "application/backup/snapshot_files.h"
#include "domain/time/clock.h"
#include "domain/time/iso_time.h"
#include "platform/private_files.h"

namespace lumarest {

BackupService::BackupService(LedgerWorker& worker, BackupDataSource& source,
                             std::shared_ptr<BackupStorageRepository> storage, LedgerReplacement& replacement,
                             std::filesystem::path workDirectory, const Clock& clock)
    : worker_(worker),
      source_(source),
      storage_(std::move(storage)),
      replacement_(replacement),
      workDirectory_(std::move(workDirectory)),
      clock_(clock) {}

std::string BackupService::createBackup(const std::string& password, const TransferProgress& progress) {
    PrivateTempFile envelope(workDirectory_, "backup-upload");
    writeLedgerEnvelope(worker_, source_, password, envelope.path(), progressPhase(progress, 0, 2));
    // The clock is read after the envelope is written, and cut to whole seconds because the name
    // holds nothing finer.
    const auto encryptedAt = std::chrono::floor<std::chrono::seconds>(clock_.now());
    const std::string filename = filenameFor(toLocalTime(encryptedAt));
    storage_->upload(envelope.path(), filename, {}, progressPhase(progress, 1, 2));
    return filename;
}

std::vector<BackupFileInfo> BackupService::listBackups() { return storage_->list(); }

void BackupService::restoreBackup(const std::string& filename, const std::string& password,
                                  const TransferProgress& progress) {
    PrivateTempFile envelope(workDirectory_, "backup-download");
    storage_->download(filename, envelope.path(), progressPhase(progress, 0, 2));
    // The download is complete before the replacement begins, so a transfer that throws never gets
    // as far as the ledger.
    replacement_.replace([&](const LedgerReplacement::Steps& steps) {
        restoreLedgerEnvelope(worker_, source_, envelope.path(), password, steps, progressPhase(progress, 1, 2));
    });
}

void BackupService::deleteBackup(const std::string& filename) { storage_->remove(filename); }

std::string BackupService::filenameFor(std::chrono::local_seconds moment) {
    const auto f = calendarFieldsOf(moment);
    char text[64];
    // Zero padding keeps the fields at fixed width, so names with four-digit years sort by local
    // time. Such a name has 40 characters and fits the buffer.
    std::snprintf(text, sizeof text, "Corvalune-Backup-%d%02u%02u-%02u%02u%02u.encjson", f.year, f.month, f.day, f.hour,
                  f.minute, f.second);
    return text;
}

}  // namespace lumarest
