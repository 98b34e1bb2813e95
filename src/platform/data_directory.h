#pragma once

#include <filesystem>
#include <optional>

namespace lumarest {

// Where the ledger lives: `override` (from --data-dir) if given, else the
// LUMAREST_DATA_DIR environment variable, else the user's documents directory.
std::filesystem::path resolveDataDirectory(const std::optional<std::filesystem::path>& override = std::nullopt);

// The documents directory: XDG_DOCUMENTS_DIR from user-dirs.dirs, else $HOME/Documents.
std::filesystem::path documentsDirectory();

}  // namespace lumarest
