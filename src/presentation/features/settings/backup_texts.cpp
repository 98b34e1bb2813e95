/*
 * Formats moments and file sizes as the local-time texts shown in the settings; both formatters
 * share localTimeOf().
 */
#include "presentation/features/settings/backup_texts.h"

#include <QDateTime>

namespace lumarest {

namespace {
// Takes the count as milliseconds since the epoch, so Instant has to tick in milliseconds.
QDateTime localTimeOf(Instant moment) {
    return QDateTime::fromMSecsSinceEpoch(moment.time_since_epoch().count()).toLocalTime();
}
}  // namespace

QString formatShortMoment(Instant moment) {
    return localTimeOf(moment).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString formatBackupDetails(const BackupFileInfo& file) {
    // The size becomes a double before the division to keep the fraction: 1536 bytes give "1.5
    // KB".
    return localTimeOf(file.createdAt).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral(" · ") +
           QString::number(static_cast<double>(file.sizeBytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
}

}  // namespace lumarest
