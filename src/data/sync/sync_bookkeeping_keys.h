#pragma once

#include <string_view>

// The `config` rows in which a device records its own last sync. They travel
// in backups and sync files like every row, but they describe the device, not
// the user's data: they are left out of what sync compares.
namespace lumarest::sync_bookkeeping {

inline constexpr const char* kLastChecksum = "sync_last_checksum";
inline constexpr const char* kLastSyncedAt = "sync_last_synced_at";

inline bool isBookkeepingKey(std::string_view key) { return key == kLastChecksum || key == kLastSyncedAt; }

}  // namespace lumarest::sync_bookkeeping
