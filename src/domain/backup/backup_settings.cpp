/*
 * Translates backup providers and frequencies to and from their stored names, and frequencies to a
 * waiting time. An unknown provider name gives nothing, while an unknown frequency name falls back
 * to never.
 */
#include "domain/backup/backup_settings.h"

namespace lumarest {

std::string_view storedNameOf(BackupProviderType provider) {
    return provider == BackupProviderType::googleDrive ? "googleDrive" : "oneDrive";
}

std::optional<BackupProviderType> backupProviderNamed(std::string_view storedName) {
    if (storedName == "googleDrive") return BackupProviderType::googleDrive;
    if (storedName == "oneDrive") return BackupProviderType::oneDrive;
    return std::nullopt;
}

std::string_view storedNameOf(BackupFrequency frequency) {
    switch (frequency) {
        case BackupFrequency::daily: return "daily";
        case BackupFrequency::weekly: return "weekly";
        case BackupFrequency::monthly: return "monthly";
        case BackupFrequency::never: break;
    }
    return "never";
}

BackupFrequency backupFrequencyNamed(std::string_view storedName) {
    // Compares against storedNameOf(), so reading and writing share one spelling; `never` needs no
    // entry, being the fallback.
    for (auto frequency : {BackupFrequency::daily, BackupFrequency::weekly, BackupFrequency::monthly})
        if (storedNameOf(frequency) == storedName) return frequency;
    return BackupFrequency::never;
}

std::optional<std::chrono::seconds> intervalOf(BackupFrequency frequency) {
    switch (frequency) {
        case BackupFrequency::daily: return std::chrono::seconds(86400);
        case BackupFrequency::weekly: return std::chrono::seconds(604800);
        // Thirty days of 86400 seconds, not a calendar month: after a backup on 31 January the
        // interval ends on 2 March, or 1 March in a leap year.
        case BackupFrequency::monthly: return std::chrono::seconds(2592000);
        case BackupFrequency::never: break;
    }
    return std::nullopt;
}

}  // namespace lumarest
