#pragma once

#include <QString>

#include <optional>

#include "application/backup/sync_service.h"

namespace lumarest {

// The conflict dialog's answer as QML passes it: "keepLocal" or "keepRemote".
inline std::optional<SyncConflictResolution> conflictResolutionNamed(const QString& name) {
    if (name == QStringLiteral("keepLocal")) return SyncConflictResolution::keepLocal;
    if (name == QStringLiteral("keepRemote")) return SyncConflictResolution::keepRemote;
    return std::nullopt;
}

}  // namespace lumarest
