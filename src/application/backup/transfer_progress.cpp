/*
 * Turns raw done/total counts into a bounded stream of progress reports. ProgressSteps thins out
 * the counts of one operation, and progressPhase rescales a phase's counts onto its share of a
 * longer bar.
 */
#include "application/backup/transfer_progress.h"

#include <algorithm>
#include <utility>

namespace lumarest {

int percentOf(std::uint64_t done, std::uint64_t total) {
    return total == 0 || done >= total ? 100 : static_cast<int>(done * 100 / total);
}

// The step rounds up, so the reports stay within about kSteps: a total of 250 gives a step of 3.
ProgressSteps::ProgressSteps(TransferProgress progress, std::uint64_t total)
    : progress_(std::move(progress)), total_(total), step_(std::max<std::uint64_t>(1, (total + kSteps - 1) / kSteps)), next_(step_) {
    if (progress_ && total_ > 0) progress_(0, total_);
}

void ProgressSteps::advance(std::uint64_t done) {
    if (!progress_ || done < next_ || done >= total_) return;
    progress_(done, total_);
    // Jumps to the first multiple above `done`, however far it leapt: with a step of 3, 10 sets
    // the next at 12.
    next_ = (done / step_ + 1) * step_;
}

void ProgressSteps::finish() {
    if (progress_) progress_(total_, total_);
}

TransferProgress progressPhase(TransferProgress whole, unsigned part, unsigned parts) {
    if (!whole) return {};
    static constexpr std::uint64_t kShare = 1'000'000;
    return [whole = std::move(whole), before = part * kShare, all = parts * kShare, shown = -1](
               std::uint64_t done, std::uint64_t total) mutable {
        // Half of phase 1 of 2 is 1,000,000 + 500,000 of 2,000,000, so the bar shows 75.
        const std::uint64_t within = total == 0 ? kShare : std::min(done, total) * kShare / total;
        const int percent = percentOf(before + within, all);
        if (percent == shown) return;
        shown = percent;
        whole(before + within, all);
    };
}

}  // namespace lumarest
