#pragma once

#include <string>
#include <vector>

namespace lumarest {

// What one monthly initialisation did.
struct MonthlyInitResult {
    int appliedCount = 0;
    // "<description>: <failure message>" per refused charge, in processing order.
    std::vector<std::string> skippedDescriptions;
    // The flag already named this month: nothing was read or written.
    bool alreadyRanThisMonth = false;

    bool operator==(const MonthlyInitResult&) const = default;
};

}  // namespace lumarest
