#pragma once

#include <optional>
#include <string>

namespace lumarest {

enum class ThemeMode { dark, light, system };

// The stored "theme_mode": "light" and "system" as named; anything else, or
// nothing, is dark.
inline ThemeMode themeModeFromSetting(const std::optional<std::string>& stored) {
    if (stored == "light") return ThemeMode::light;
    if (stored == "system") return ThemeMode::system;
    return ThemeMode::dark;
}

inline constexpr const char* kThemeModeKey = "theme_mode";

}  // namespace lumarest
