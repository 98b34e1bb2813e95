/*
 * Picks the sync action from fingerprints alone, moving no data itself. The cases are tested in
 * order, and each relies on the ones before it having returned.
 */
#include "domain/usecases/sync/sync_decision_use_case.h"

namespace lumarest {

SyncAction SyncDecisionUseCase::decide(const SyncState& state,
                                       const std::function<std::string()>& localFileChecksum) const {
    if (!state.remote) return SyncAction::push;
    const SyncState::Remote& remote = *state.remote;
    const auto sameData = [&](bool compareWholeFile) {
        // A recorded data fingerprint settles the question, so the callback is not run.
        if (remote.data) return *remote.data == state.localData;
        return compareWholeFile && localFileChecksum() == remote.fileChecksum;
    };

    // Either value missing counts as never synced; the dereferences below depend on this.
    if (!state.lastSyncedData || !state.lastSyncedFile) {
        if (sameData(true)) return SyncAction::markSynced;
        return state.localHoldsUserRecords ? SyncAction::conflict : SyncAction::pull;
    }
    const bool localChanged = state.localData != *state.lastSyncedData;
    const bool remoteChanged = remote.fileChecksum != *state.lastSyncedFile;
    if (!localChanged && !remoteChanged) return SyncAction::noop;
    if (!remoteChanged) return SyncAction::push;
    // With false, a file lacking a data fingerprint is simply pulled.
    if (!localChanged) return sameData(false) ? SyncAction::markSynced : SyncAction::pull;
    return sameData(true) ? SyncAction::markSynced : SyncAction::conflict;
}

}  // namespace lumarest
