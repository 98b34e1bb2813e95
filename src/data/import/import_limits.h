#pragma once

#include <cstddef>

namespace lumarest {

// Bounds on a statement file, far above any bank's download (ten years of a
// busy account are some tens of thousands of lines), so that a wrong or
// hostile file is refused before it takes the machine's memory or time.
inline constexpr std::size_t kMaxStatementBytes = 32 * 1024 * 1024;
inline constexpr std::size_t kMaxStatementMegabytes = kMaxStatementBytes / (1024 * 1024);
inline constexpr std::size_t kMaxStatementLines = 200000;
inline constexpr std::size_t kMaxCsvColumns = 256;
inline constexpr std::size_t kMaxFieldBytes = 64 * 1024;

}  // namespace lumarest
