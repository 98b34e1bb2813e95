/*
 * Ties the stored backup settings to the storage, backup and sync services built from them. The
 * services are made on first use and cached under mutex_, and storage() drops them when the stored
 * provider has changed. Syncs, conflict resolutions and undo take syncRun_, so only one of them
 * runs at a time. Where both locks are needed, syncRun_ is taken first and mutex_ second. Settings
 * are read and written on the ledger worker, and the calling thread waits for it.
 */
#include "application/backup/cloud_backup.h"

#include <stdexcept>

#include "application/backup/backup_config_keys.h"
#include "application/backup/backup_service.h"
#include "application/backup/ledger_replacement.h"
#include "application/ledger/ledger_worker.h"
#include "application/secrets/backup_password_store.h"
#include "data/database/app_database.h"
#include "domain/repositories/repositories.h"
#include "domain/time/clock.h"
#include "domain/time/iso_time.h"

namespace lumarest {
namespace {

using namespace backup_keys;

// Text that is absent and text that doesn't parse both give nothing, so a damaged entry reads as
// "never happened".
std::optional<std::chrono::sys_time<std::chrono::milliseconds>> momentIn(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const auto millis = parseIsoMillis(*text);
    if (!millis) return std::nullopt;
    return std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(*millis));
}

}  // namespace

CloudBackup::CloudBackup(LedgerWorker& worker, AppDatabase& db, ConfigRepository& config, BackupDataSource& source,
                         BackupPasswordStore& passwords, LedgerReplacement& replacement, StorageFactory makeStorage,
                         const Clock& clock)
    : worker_(worker),
      db_(db),
      config_(config),
      source_(source),
      passwords_(passwords),
      replacement_(replacement),
      makeStorage_(std::move(makeStorage)),
      clock_(clock) {}

CloudBackup::~CloudBackup() = default;

BackupSettings CloudBackup::backupSettings() {
    return worker_.submitRead([&] {
        BackupSettings read;
        // Without a stored provider the field keeps the default of BackupSettings.
        if (const auto provider = config_.get(kProvider)) read.provider = backupProviderNamed(*provider);
        read.frequency = backupFrequencyNamed(config_.get(kFrequency).value_or(""));
        read.rememberPassword = config_.get(kRememberPassword) == "true";
        return read;
    }).get();
}

std::shared_ptr<BackupStorageRepository> CloudBackup::backupStorage() { return storage().files; }

CloudBackup::Storage CloudBackup::storage() {
    // Read before the lock, so that mutex_ is not held while waiting for the worker.
    const auto settings = backupSettings();
    std::lock_guard lock(mutex_);
    // A restore or a pull can bring another provider back with the `config` table.
    if (!storage_ || storageProvider_ != settings.provider) {
        storage_ = makeStorage_(settings);
        // A storage built after finishBy was called gets the same deadline as one that existed
        // then.
        if (storage_->files && deadline_) storage_->files->finishBy(*deadline_);
        storageProvider_ = settings.provider;
        // Both services were built around the previous storage; keeping them would send files to
        // the old provider.
        backupService_.reset();
        syncService_.reset();
    }
    return *storage_;
}

std::shared_ptr<BackupService> CloudBackup::backupService() {
    // storage() takes mutex_ itself, so this call has to come before the lock below.
    auto storage = backupStorage();
    std::lock_guard lock(mutex_);
    // Without a provider's storage nothing is built, and the caller gets null.
    if (!backupService_ && storage)
        backupService_ = std::make_shared<BackupService>(worker_, source_, storage, replacement_,
                                                         db_.file().parent_path(), clock_);
    return backupService_;
}

std::shared_ptr<SyncService> CloudBackup::syncService() {
    auto storage = backupStorage();
    std::lock_guard lock(mutex_);
    if (!syncService_ && storage)
        syncService_ = std::make_shared<SyncService>(worker_, db_, source_, config_, storage, replacement_, clock_);
    return syncService_;
}

// Only the cached pointers are let go. A caller that still holds a shared service can finish with
// it, and the next request builds new ones from the stored settings.
void CloudBackup::invalidate() {
    std::lock_guard lock(mutex_);
    storage_.reset();
    backupService_.reset();
    syncService_.reset();
}

void CloudBackup::signIn() {
    // The function is copied out and called without mutex_ held, so a long sign-in doesn't block
    // other users of the cache. If it throws, the cache stays as it was.
    const auto signInOfStorage = storage().signIn;
    if (!signInOfStorage) throw std::logic_error("the chosen backup provider has no sign-in");
    signInOfStorage();
    invalidate();
}

void CloudBackup::setProvider(std::optional<BackupProviderType> provider) {
    writeKey(kProvider, provider ? std::string(storedNameOf(*provider)) : std::string());
    // The key is written first; in the other order, another thread could rebuild the cache from
    // the old provider in between.
    invalidate();
}

void CloudBackup::setFrequency(BackupFrequency frequency) {
    writeKey(kFrequency, std::string(storedNameOf(frequency)));
}

void CloudBackup::setRememberPassword(bool remember) {
    writeKey(kRememberPassword, remember ? "true" : "false");
    // Switching the setting off also clears the password store; switching it on stores no
    // password, which is left to the caller.
    if (!remember) passwords_.clear();
}

std::optional<std::chrono::sys_time<std::chrono::milliseconds>> CloudBackup::lastBackupAt() {
    return momentIn(readKey(kLastBackupAt));
}

void CloudBackup::recordBackupMade(std::chrono::sys_time<std::chrono::milliseconds> moment) {
    writeKey(kLastBackupAt, formatUtcIso(moment));
}

// An absent key compares unequal to "true", so sync is off until it has been enabled.
bool CloudBackup::syncEnabled() { return readKey(kSyncEnabled) == "true"; }

void CloudBackup::setSyncEnabled(bool enabled) { writeKey(kSyncEnabled, enabled ? "true" : "false"); }

std::optional<std::chrono::sys_time<std::chrono::milliseconds>> CloudBackup::lastSyncedAt() {
    return momentIn(readKey(kSyncLastSyncedAt));
}

// The returned lock may be empty: with drop, try_lock fails while another run is active. Callers
// must test it, and must keep it alive for the whole run.
std::unique_lock<std::mutex> CloudBackup::syncTurn(WhenBusy whenBusy) {
    std::unique_lock run(syncRun_, std::defer_lock);
    if (whenBusy == WhenBusy::drop) {
        run.try_lock();
    } else {
        run.lock();
    }
    return run;
}

std::optional<SyncOutcome> CloudBackup::runSync(const std::string& password, WhenBusy whenBusy,
                                                const TransferProgress& progress) {
    // The lock comes first: a dropped request must not wait for anything, not even the settings.
    const auto run = syncTurn(whenBusy);
    if (!run) return std::nullopt;
    return requireSyncService()->sync(password, progress);
}

std::optional<SyncOutcome> CloudBackup::runSyncIfChangedHere(const std::string& password, WhenBusy whenBusy) {
    // As in runSync, an empty result means the request was dropped, not that there was nothing to
    // sync.
    const auto run = syncTurn(whenBusy);
    if (!run) return std::nullopt;
    return requireSyncService()->syncIfChangedHere(password);
}

void CloudBackup::resolveConflict(SyncConflictResolution resolution, const std::string& password,
                                  const TransferProgress& progress) {
    // A resolution always waits for its turn and is never dropped.
    std::lock_guard run(syncRun_);
    const auto service = requireSyncService();
    if (resolution == SyncConflictResolution::keepLocal)
        service->resolveConflictKeepLocal(password, progress);
    else
        service->resolveConflictKeepRemote(password, progress);
}

void CloudBackup::undoReplacement() {
    // Undo swaps the ledger, so it must not overlap a sync that is reading or replacing it.
    std::lock_guard run(syncRun_);
    replacement_.undo();
}

void CloudBackup::finishBy(BackupStorageRepository::Deadline deadline) {
    std::lock_guard lock(mutex_);
    // Kept as well as passed on, because the storage may not exist yet or may be rebuilt later.
    deadline_ = deadline;
    if (storage_ && storage_->files) storage_->files->finishBy(deadline);
}

std::shared_ptr<SyncService> CloudBackup::requireSyncService() {
    auto service = syncService();
    // Callers are expected to have chosen a provider; lacking one is treated as a programming
    // error, not as a sync outcome.
    if (!service) throw std::logic_error("sync needs a backup provider");
    return service;
}

std::optional<std::string> CloudBackup::readKey(const std::string& key) {
    return worker_.submitRead([&] { return config_.get(key); }).get();
}

void CloudBackup::writeKey(const std::string& key, const std::string& value) {
    worker_.run([&] { config_.set(key, value); });
}

}  // namespace lumarest
