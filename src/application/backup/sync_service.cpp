#include "application/backup/sync_service.h"

#include "application/backup/backup_config_keys.h"
#include "application/backup/ledger_snapshot.h"
#include "application/ledger/ledger_worker.h"
#include "data/backup/backup_envelope.h"
#include "data/backup/iso_time.h"
#include "data/backup/sync_checksum.h"
#include "domain/failures/backup_exceptions.h"
#include "domain/failures/backup_storage_exception.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/sync/sync_decision_use_case.h"
#include "domain/time/clock.h"

namespace lumarest {
using namespace backup_keys;

SyncService::SyncService(LedgerWorker& worker, BackupDataSource& source, ConfigRepository& config,
                         std::shared_ptr<BackupStorageRepository> storage, const Clock& clock)
    : worker_(worker), source_(source), config_(config), storage_(std::move(storage)), clock_(clock) {}

SyncOutcome SyncService::sync(const std::string& password) {
    const std::string local = localChecksum();
    const auto remote = remoteChecksum();
    const auto lastSynced = worker_.submitRead([&] { return config_.get(kSyncLastChecksum); }).get();
    switch (SyncDecisionUseCase().decide(lastSynced, local, remote)) {
        case SyncAction::push:
            push(password);
            persistSynced(local);
            return SyncOutcome::pushed;
        case SyncAction::pull:
            pull(password);
            persistSynced(*remote);
            return SyncOutcome::pulled;
        case SyncAction::noop: return SyncOutcome::noop;
        case SyncAction::conflict: break;
    }
    return SyncOutcome::conflict;
}

void SyncService::resolveConflictKeepLocal(const std::string& password) {
    push(password);
    persistSynced(localChecksum());
}

void SyncService::resolveConflictKeepRemote(const std::string& password) {
    pull(password);
    if (const auto remote = remoteChecksum()) persistSynced(*remote);
}

void SyncService::push(const std::string& password) {
    storage_->upload(encryptLedgerSnapshot(worker_, source_, password), kSyncFileName);
}

void SyncService::pull(const std::string& password) {
    restoreLedgerSnapshot(worker_, source_, storage_->download(kSyncFileName), password);
}

std::optional<std::string> SyncService::remoteChecksum() {
    std::string text;
    try {
        text = storage_->download(kSyncFileName);
    } catch (const BackupStorageException& failure) {
        if (failure.kind() == BackupStorageException::Case::fileNotFound) return std::nullopt;
        throw;
    }
    const auto envelope = parseEnvelope(text);
    const auto checksum = envelope.find("checksum");
    if (checksum == envelope.end() || !checksum->is_string())
        throw BackupFormatException("El archivo de sincronización no tiene la huella de sus datos (checksum)");
    return checksum->get<std::string>();
}

std::string SyncService::localChecksum() {
    return worker_.submitRead([&] { return SyncChecksum::compute(source_); }).get();
}

void SyncService::persistSynced(const std::string& checksum) {
    const std::string syncedAt = formatUtcIso(std::chrono::time_point_cast<std::chrono::microseconds>(clock_.now()));
    worker_.run([&] {
        config_.set(kSyncLastChecksum, checksum);
        config_.set(kSyncLastSyncedAt, syncedAt);
    });
}

}  // namespace lumarest
