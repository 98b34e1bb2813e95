#include "application/backup/sync_service.h"

#include "application/backup/backup_config_keys.h"
#include "application/backup/ledger_replacement.h"
#include "application/backup/snapshot_files.h"
#include "application/ledger/ledger_worker.h"
#include "data/backup/sync_checksum.h"
#include "data/database/app_database.h"
#include "data/sync/envelope_checksum.h"
#include "data/sync/ledger_fingerprint.h"
#include "data/sync/sync_local_state.h"
#include "domain/failures/backup_storage_exception.h"
#include "domain/repositories/repositories.h"
#include "domain/time/clock.h"
#include "domain/time/iso_time.h"
#include "platform/private_files.h"

namespace lumarest {
using namespace backup_keys;

namespace {

// A fingerprint recorded on the file, when it has that form.
std::optional<std::string> fingerprintProperty(const StoredFileHead& file, const char* name) {
    const auto found = file.properties.find(name);
    if (found == file.properties.end() || !isSha256Fingerprint(found->second)) return std::nullopt;
    return found->second;
}

}  // namespace

SyncService::SyncService(LedgerWorker& worker, AppDatabase& db, BackupDataSource& source, ConfigRepository& config,
                         std::shared_ptr<BackupStorageRepository> storage, LedgerReplacement& replacement,
                         const Clock& clock)
    : worker_(worker),
      db_(db),
      source_(source),
      config_(config),
      storage_(std::move(storage)),
      replacement_(replacement),
      clock_(clock) {}

SyncOutcome SyncService::sync(const std::string& password, const TransferProgress& progress) {
    return syncFrom(localState(), password, progress);
}

std::optional<SyncOutcome> SyncService::syncIfChangedHere(const std::string& password) {
    SyncState state = localState();
    if (!state.lastSyncedData || state.localData == *state.lastSyncedData) return std::nullopt;
    return syncFrom(std::move(state), password, {});
}

SyncOutcome SyncService::syncFrom(SyncState state, const std::string& password, const TransferProgress& progress) {
    state.remote = remoteState();
    switch (SyncDecisionUseCase().decide(state, [this] { return localFileChecksum(); })) {
        case SyncAction::push: push(password, progress); return SyncOutcome::pushed;
        case SyncAction::pull: pull(password, progress); return SyncOutcome::pulled;
        case SyncAction::markSynced: record(state.remote->fileChecksum, state.localData); return SyncOutcome::noop;
        case SyncAction::noop: return SyncOutcome::noop;
        case SyncAction::conflict: break;
    }
    return SyncOutcome::conflict;
}

void SyncService::resolveConflictKeepLocal(const std::string& password, const TransferProgress& progress) {
    push(password, progress);
}

void SyncService::resolveConflictKeepRemote(const std::string& password, const TransferProgress& progress) {
    pull(password, progress);
}

// A write job: the fingerprint is computed and kept when a write dropped it.
SyncState SyncService::localState() {
    return worker_.run([&] {
        SyncLocalState local(db_);
        SyncState state;
        state.localData = local.currentFingerprint();
        state.lastSyncedData = local.syncedFingerprint();
        state.lastSyncedFile = config_.get(kSyncLastChecksum);
        state.localHoldsUserRecords = local.holdsUserRecords();
        return state;
    });
}

// The newest sync file's description; its end only when it was uploaded
// without a checksum recorded on it, and all of it only when its end is not
// an envelope's.
std::optional<SyncState::Remote> SyncService::remoteState() {
    const auto head = storage_->newest(kSyncFileName);
    if (!head) return std::nullopt;
    if (const auto checksum = fingerprintProperty(*head, kFileChecksumProperty))
        return SyncState::Remote{*checksum, fingerprintProperty(*head, kDataFingerprintProperty)};
    if (const auto checksum = checksumInEnvelopeTail(storage_->readTail(*head, kEnvelopeTailBytes)))
        return SyncState::Remote{*checksum, std::nullopt};
    PrivateTempFile file(workDirectory(), "sync-download");
    storage_->download(kSyncFileName, file.path(), {});
    return SyncState::Remote{checksumOfEnvelopeFile(file.path()), std::nullopt};
}

void SyncService::push(const std::string& password, const TransferProgress& progress) {
    const auto [fingerprint, generation] = worker_.run([&] {
        SyncLocalState local(db_);
        return std::pair(local.currentFingerprint(), local.generation());
    });
    PrivateTempFile envelope(workDirectory(), "sync-upload");
    writeLedgerEnvelope(worker_, source_, password, envelope.path(), progressPhase(progress, 0, 2));
    const std::string fileChecksum = checksumOfEnvelopeFile(envelope.path());
    FileProperties properties{{kFileChecksumProperty, fileChecksum}};
    // A write between the fingerprint and the export leaves the pushed data
    // without a known fingerprint: the file goes without one (devices then
    // compare checksums), and since this device's data differ from the
    // fingerprint recorded below, its next sync pushes again.
    if (worker_.submitRead([&] { return SyncLocalState(db_).generation(); }).get() == generation)
        properties[kDataFingerprintProperty] = fingerprint;
    storage_->upload(envelope.path(), kSyncFileName, properties, progressPhase(progress, 1, 2));
    record(fileChecksum, fingerprint);
    try {
        storage_->removeOlderCopies(kSyncFileName);
    } catch (const BackupStorageException&) {
        // The push is done; the next one removes what is left.
    }
}

void SyncService::pull(const std::string& password, const TransferProgress& progress) {
    PrivateTempFile file(workDirectory(), "sync-download");
    storage_->download(kSyncFileName, file.path(), progressPhase(progress, 0, 2));
    const std::string fileChecksum = checksumOfEnvelopeFile(file.path());
    std::string pulledData;
    replacement_.replace(
        [&](const LedgerReplacement::Steps& steps) {
            restoreLedgerEnvelope(worker_, source_, file.path(), password, steps, progressPhase(progress, 1, 2));
        },
        // In the import's own job: a write right after it counts as a change here.
        [&] { pulledData = SyncLocalState(db_).currentFingerprint(); });
    record(fileChecksum, pulledData);
}

void SyncService::record(const std::string& fileChecksum, const std::string& dataFingerprint) {
    const std::string syncedAt = formatUtcIso(std::chrono::time_point_cast<std::chrono::microseconds>(clock_.now()));
    worker_.run([&] {
        config_.set(kSyncLastChecksum, fileChecksum);
        config_.set(kSyncLastSyncedAt, syncedAt);
        SyncLocalState(db_).setSyncedFingerprint(dataFingerprint);
    });
}

std::string SyncService::localFileChecksum() {
    return worker_.submitRead([&] { return SyncChecksum::compute(source_); }).get();
}

std::filesystem::path SyncService::workDirectory() const { return db_.file().parent_path(); }

}  // namespace lumarest
