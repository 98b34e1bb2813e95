#pragma once

#include <array>
#include <string_view>

namespace lumarest {

// The colours ("#rrggbb") of what is created without one, and the swatches the
// forms offer; every front end reads them from here. Each default is the first swatch.
inline constexpr std::array<std::string_view, 5> kAccountColorChoices = {"#10b981", "#8b5cf6", "#3b82f6", "#f59e0b",
                                                                         "#ec4899"};
inline constexpr std::array<std::string_view, 5> kCardColorChoices = {"#00d4a8", "#3b82f6", "#f97316", "#8b5cf6",
                                                                      "#ef4444"};
inline constexpr std::array<std::string_view, 12> kCategoryColorChoices = {
    "#f97316", "#3b82f6", "#8b5cf6", "#10b981", "#ec4899", "#f59e0b",
    "#22c55e", "#06b6d4", "#ef4444", "#0ea5e9", "#a78bfa", "#64748b"};

inline constexpr std::string_view kDefaultAccountColor = kAccountColorChoices[0];
inline constexpr std::string_view kDefaultCardColor = kCardColorChoices[0];
// A category the user names in a form: the slate of the last swatch.
inline constexpr std::string_view kDefaultCategoryColor = kCategoryColorChoices[11];
inline constexpr std::string_view kDefaultDebtColor = "#22c55e";

}  // namespace lumarest
