#pragma once

#include <string>
#include <vector>

namespace lumarest {

// What one billing-cycle refresh did.
struct CardRefreshResult {
    int refreshedCount = 0;
    // "<card name>: <reason>" per card left unchanged because it could not be
    // read or recomputed, in the cards' order; the next run tries it again.
    std::vector<std::string> skippedDescriptions;

    bool operator==(const CardRefreshResult&) const = default;
};

}  // namespace lumarest
