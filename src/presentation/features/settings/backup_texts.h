#pragma once

#include <QString>

#include "domain/backup/backup_file_info.h"
#include "domain/value_objects/date_only.h"

namespace lumarest {

// The last backup and the last sync, in local time: "2025-03-14 09:30".
QString formatShortMoment(Instant moment);

// A backup row's second line: "2025-03-14 09:30:05.123 · 1.5 KB" (local time,
// bytes / 1024 with one decimal).
QString formatBackupDetails(const BackupFileInfo& file);

}  // namespace lumarest
