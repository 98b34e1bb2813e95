#pragma once

#include <functional>
#include <optional>
#include <string>

namespace lumarest {

// What a sync run does with the device's data and the sync file. markSynced
// moves nothing: the data already equal the file's, which is recorded as this
// device's last sync.
enum class SyncAction { push, pull, noop, markSynced, conflict };

// What the decision looks at. Fingerprints are "sha256:…" texts. The data
// fingerprint leaves out the sync bookkeeping; the file checksum is the
// envelope's `checksum`, which covers every row.
struct SyncState {
    std::string localData;                          // the ledger now
    std::optional<std::string> lastSyncedData;      // the ledger at the last sync; absent before the first
    std::optional<std::string> lastSyncedFile;      // the sync file's checksum at the last sync (sync_last_checksum)
    bool localHoldsUserRecords = false;             // accounts, cards, transactions, debts, recurring charges

    struct Remote {
        std::string fileChecksum;
        // The data fingerprint recorded on the file at upload; absent for files
        // of versions that did not record it.
        std::optional<std::string> data;
    };
    std::optional<Remote> remote;                   // absent when there is no sync file
};

// Decides from what the user changed, never from a device's own bookkeeping:
//
//   no sync file                                      push
//   never synced here, same data as the file          markSynced
//   never synced here, the device holds user records  conflict (its data are never replaced unasked)
//   never synced here, otherwise                      pull
//   neither side changed since the last sync          noop
//   only this device changed                          push
//   only the file changed, to the same data           markSynced
//   only the file changed                             pull
//   both changed, to the same data                    markSynced
//   both changed                                      conflict
//
// "This device changed" compares data fingerprints; "the file changed"
// compares file checksums. "Same data" compares the data fingerprints; for a
// file without one it compares the envelope checksum with
// `localFileChecksum()`, computed only then (and only where a wrong answer
// could cost data: not to spare a pull). Pure.
class SyncDecisionUseCase {
public:
    SyncAction decide(const SyncState& state, const std::function<std::string()>& localFileChecksum) const;
};

}  // namespace lumarest
