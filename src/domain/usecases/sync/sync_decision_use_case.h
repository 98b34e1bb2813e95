#pragma once

#include <optional>
#include <string>

namespace lumarest {

// What a sync run does with the device's data and the sync file.
enum class SyncAction { push, pull, noop, conflict };

// Decides from three fingerprints ("sha256:…"): the one recorded after the
// last successful sync, the device's current one and the sync file's. Pure.
class SyncDecisionUseCase {
public:
    // `lastSynced` is absent before the first sync, `remote` when there is no file.
    SyncAction decide(const std::optional<std::string>& lastSynced, const std::string& local,
                      const std::optional<std::string>& remote) const;
};

}  // namespace lumarest
