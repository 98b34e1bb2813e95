#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace lumarest {

// One file of the cloud folder, as the service describes it.
struct BackupFileInfo {
    std::string filename;  // "" when the service gave none
    // When the service created it (it reports UTC); the moment of listing when it gave none.
    std::chrono::sys_time<std::chrono::milliseconds> createdAt;
    std::int64_t sizeBytes = 0;  // 0 when absent or not a number

    bool operator==(const BackupFileInfo&) const = default;
};

}  // namespace lumarest
