#pragma once

#include <cstdint>

#include "domain/backup/transfer_progress.h"

namespace lumarest {

// The whole percent `done` is of `total` (100 when there is nothing to do).
int percentOf(std::uint64_t done, std::uint64_t total);

// Gives a TransferProgress about kSteps reports whatever the size: 0 at once,
// so the operation shows as started before its slow first steps, then one
// each time `done` passes another hundredth of `total`, so a million rows cost
// nothing. done == total is reported by finish() alone, once the operation
// succeeded: a failure never looks complete.
class ProgressSteps {
public:
    static constexpr std::uint64_t kSteps = 100;

    // An empty `progress` makes every call a no-op.
    ProgressSteps(TransferProgress progress, std::uint64_t total);

    void advance(std::uint64_t done);
    void finish();

private:
    TransferProgress progress_;
    std::uint64_t total_;
    std::uint64_t step_;
    std::uint64_t next_;  // the least `done` worth reporting
};

// Phase `part` (from 0) of `parts` that run one after another on one bar:
// the phase's own done/total becomes its equal share of `whole`, passed on
// only when the whole's percent changes, so a phase that reports every
// network piece costs nothing. Empty when `whole` is.
TransferProgress progressPhase(TransferProgress whole, unsigned part, unsigned parts);

}  // namespace lumarest
