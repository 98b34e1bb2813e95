#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace lumarest {

enum class BackupProviderType { googleDrive, oneDrive };
enum class BackupFrequency { never, daily, weekly, monthly };

// "googleDrive", "oneDrive"; reading takes the exact stored name only.
std::string_view storedNameOf(BackupProviderType provider);
std::optional<BackupProviderType> backupProviderNamed(std::string_view storedName);

// "never", "daily", "weekly", "monthly"; anything else reads as never.
std::string_view storedNameOf(BackupFrequency frequency);
BackupFrequency backupFrequencyNamed(std::string_view storedName);

// The least time between two automatic backups; nothing for never.
std::optional<std::chrono::seconds> intervalOf(BackupFrequency frequency);

struct BackupSettings {
    std::optional<BackupProviderType> provider;
    BackupFrequency frequency = BackupFrequency::never;
    bool rememberPassword = false;

    bool operator==(const BackupSettings&) const = default;
};

}  // namespace lumarest
