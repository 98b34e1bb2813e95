#include "domain/usecases/sync/sync_decision_use_case.h"

namespace lumarest {

SyncAction SyncDecisionUseCase::decide(const std::optional<std::string>& lastSynced, const std::string& local,
                                       const std::optional<std::string>& remote) const {
    if (!remote) return SyncAction::push;
    if (!lastSynced) return local == *remote ? SyncAction::noop : SyncAction::pull;
    const bool localChanged = local != *lastSynced;
    const bool remoteChanged = *remote != *lastSynced;
    if (!localChanged && !remoteChanged) return SyncAction::noop;
    if (localChanged && !remoteChanged) return SyncAction::push;
    if (!localChanged) return SyncAction::pull;
    return local == *remote ? SyncAction::noop : SyncAction::conflict;
}

}  // namespace lumarest
