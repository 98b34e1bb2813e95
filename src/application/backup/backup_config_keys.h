#pragma once

#include "data/sync/sync_bookkeeping_keys.h"

// The `config` table's keys of backups and sync. The table travels in every
// backup and sync file, so restoring or pulling brings these back too.
namespace lumarest::backup_keys {

inline constexpr const char* kProvider = "backup_provider_type";
inline constexpr const char* kFrequency = "backup_frequency";
inline constexpr const char* kRememberPassword = "backup_remember_password";
inline constexpr const char* kLastBackupAt = "backup_last_backup_at";
inline constexpr const char* kSyncEnabled = "sync_enabled";
inline constexpr const char* kSyncLastChecksum = sync_bookkeeping::kLastChecksum;
inline constexpr const char* kSyncLastSyncedAt = sync_bookkeeping::kLastSyncedAt;

}  // namespace lumarest::backup_keys
