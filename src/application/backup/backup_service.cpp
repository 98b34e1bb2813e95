#include "application/backup/backup_service.h"

#include <cstdio>

#include "application/backup/ledger_snapshot.h"
#include "data/backup/iso_time.h"
#include "platform/clock.h"

namespace lumarest {

BackupService::BackupService(LedgerWorker& worker, BackupDataSource& source,
                             std::shared_ptr<BackupStorageRepository> storage, const Clock& clock)
    : worker_(worker), source_(source), storage_(std::move(storage)), clock_(clock) {}

std::string BackupService::createBackup(const std::string& password) {
    const std::string envelope = encryptLedgerSnapshot(worker_, source_, password);
    const auto encryptedAt = std::chrono::floor<std::chrono::seconds>(clock_.now());
    const std::string filename = filenameFor(toLocalTime(encryptedAt));
    storage_->upload(envelope, filename);
    return filename;
}

std::vector<BackupFileInfo> BackupService::listBackups() { return storage_->list(); }

void BackupService::restoreBackup(const std::string& filename, const std::string& password) {
    restoreLedgerSnapshot(worker_, source_, storage_->download(filename), password);
}

void BackupService::deleteBackup(const std::string& filename) { storage_->remove(filename); }

std::string BackupService::filenameFor(std::chrono::local_seconds moment) {
    using namespace std::chrono;
    const auto day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss time{moment - day};
    char text[64];
    std::snprintf(text, sizeof text, "Corvalune-Backup-%d%02u%02u-%02ld%02ld%02ld.encjson", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()));
    return text;
}

}  // namespace lumarest
