#include <gtest/gtest.h>

#include "domain/usecases/sync/sync_decision_use_case.h"

namespace lumarest {
namespace {

TEST(SyncDecision, FirstMatchingRowOfTheTableWins) {
    const std::optional<std::string> none;
    const struct {
        const char* what;
        std::optional<std::string> last;
        std::string local;
        std::optional<std::string> remote;
        SyncAction expected;
    } cases[] = {
        {"no file, first sync", none, "sha256:a", none, SyncAction::push},
        {"no file, synced before", "sha256:a", "sha256:a", none, SyncAction::push},
        {"first sync, same data", none, "sha256:a", "sha256:a", SyncAction::noop},
        {"first sync, other data", none, "sha256:a", "sha256:b", SyncAction::pull},
        {"nothing changed", "sha256:a", "sha256:a", "sha256:a", SyncAction::noop},
        {"only local changed", "sha256:a", "sha256:b", "sha256:a", SyncAction::push},
        {"only remote changed", "sha256:a", "sha256:a", "sha256:c", SyncAction::pull},
        {"both changed the same way", "sha256:a", "sha256:b", "sha256:b", SyncAction::noop},
        {"both changed differently", "sha256:a", "sha256:b", "sha256:c", SyncAction::conflict},
        {"comparison is exact text", "sha256:a", "SHA256:A", "sha256:a", SyncAction::push},
        {"empty last synced is a value", "", "sha256:a", "sha256:b", SyncAction::conflict},
    };
    const SyncDecisionUseCase decide;
    for (const auto& c : cases) EXPECT_EQ(decide.decide(c.last, c.local, c.remote), c.expected) << c.what;
}

}  // namespace
}  // namespace lumarest
