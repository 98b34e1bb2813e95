/*
 * Tests the pure decision of what a sync should do, using short letters in place of real
 * checksums, with no ledger, network or clock. Each table row fills a SyncState, calls decide and
 * compares the action. The state sets the present local data against what the last sync recorded
 * and what the remote file holds. The second argument of decide is a callback that yields the
 * local envelope checksum on demand, and the second test counts how often it is called.
 */
#include <gtest/gtest.h>

#include "domain/usecases/sync/sync_decision_use_case.h"

namespace lumarest {
namespace {

using Remote = SyncState::Remote;

TEST(SyncDecision, DecidesOnWhatTheUserChangedFirstMatchingRowWins) {
    const std::optional<std::string> none;
    const std::optional<Remote> noFile;
    // A Remote holds the file's checksum first and its data fingerprint second. Local change means
    // `local` differs from `lastData`; remote change means the file checksum differs from
    // `lastFile`. So with "L", "L", "F" and Remote{"F", "X"} nothing has changed, although X is
    // not L. `holdsRecords` matters on a first sync with other data, where it turns a pull into a
    // conflict.
    const struct {
        const char* what;
        std::string local;
        std::optional<std::string> lastData, lastFile;
        bool holdsRecords;
        std::optional<Remote> remote;
        SyncAction expected;
    } cases[] = {
        {"no file, first sync", "L", none, none, true, noFile, SyncAction::push},
        {"no file, synced before", "L", "L", "F", false, noFile, SyncAction::push},
        {"first sync, same data", "L", none, none, true, Remote{"F", "L"}, SyncAction::markSynced},
        {"first sync, own records, other data", "L", none, none, true, Remote{"F", "R"}, SyncAction::conflict},
        {"first sync, a new ledger, other data", "L", none, none, false, Remote{"F", "R"}, SyncAction::pull},
        {"restored from before any sync: file checksum gone", "L", "L", none, true, Remote{"F", "R"}, SyncAction::conflict},
        {"nothing changed", "L", "L", "F", true, Remote{"F", "L"}, SyncAction::noop},
        {"bookkeeping alone never counts", "L", "L", "F", true, Remote{"F", "X"}, SyncAction::noop},
        {"only local changed", "L2", "L", "F", true, Remote{"F", "L"}, SyncAction::push},
        {"only remote changed", "L", "L", "F", true, Remote{"F2", "R"}, SyncAction::pull},
        {"only remote changed, to our data", "L", "L", "F", true, Remote{"F2", "L"}, SyncAction::markSynced},
        {"both changed the same way", "L2", "L", "F", true, Remote{"F2", "L2"}, SyncAction::markSynced},
        {"both changed differently", "L2", "L", "F", true, Remote{"F2", "R"}, SyncAction::conflict},
        {"comparison is exact text", "l", "L", "F", true, Remote{"F", "L"}, SyncAction::push},
    };
    const SyncDecisionUseCase decide;
    for (const auto& c : cases) {
        SyncState state{c.local, c.lastData, c.lastFile, c.holdsRecords, c.remote};
        // The callback's answer equals no checksum in the table, so using it by mistake could not
        // pass for a match.
        EXPECT_EQ(decide.decide(state, [] { return std::string("not asked"); }), c.expected) << c.what;
    }
}

// Files of versions that recorded no data fingerprint: "same data" then means
// the same envelope checksum, computed only where a wrong guess could cost data.
TEST(SyncDecision, FilesWithoutADataFingerprintFallBackToTheWholeChecksum) {
    // With no fingerprint on the file, equality can only be shown by comparing `remoteFile` with
    // `localFileChecksum`: F2 against F2 is markSynced, F2 against G is a conflict. When only the
    // remote changed, pulling loses no local change, so the comparison is skipped even though the
    // two would match.
    const struct {
        const char* what;
        std::string local;
        std::optional<std::string> lastData, lastFile;
        std::string remoteFile;
        std::string localFileChecksum;
        SyncAction expected;
        int checksumsComputed;
    } cases[] = {
        {"first sync, byte-identical", "L", std::nullopt, std::nullopt, "F", "F", SyncAction::markSynced, 1},
        {"first sync, different", "L", std::nullopt, std::nullopt, "F", "G", SyncAction::conflict, 1},
        {"both changed, byte-identical", "L2", "L", "F", "F2", "F2", SyncAction::markSynced, 1},
        {"both changed, different", "L2", "L", "F", "F2", "G", SyncAction::conflict, 1},
        {"only remote changed: pulled without computing", "L", "L", "F", "F2", "F2", SyncAction::pull, 0},
        {"nothing changed", "L", "L", "F", "F", "F", SyncAction::noop, 0},
    };
    for (const auto& c : cases) {
        int computed = 0;
        SyncState state{c.local, c.lastData, c.lastFile, true, Remote{c.remoteFile, std::nullopt}};
        const auto action = SyncDecisionUseCase().decide(state, [&] {
            ++computed;
            return c.localFileChecksum;
        });
        EXPECT_EQ(action, c.expected) << c.what;
        // An exact count also catches a checksum computed twice, not just one computed needlessly.
        EXPECT_EQ(computed, c.checksumsComputed) << c.what;
    }
}

}  // namespace
}  // namespace lumarest
