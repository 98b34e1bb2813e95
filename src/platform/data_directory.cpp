/*
 * Picks the directory for the program's data by trying sources in order: an explicit path, an
 * environment variable, the user's configured documents directory, then a default under the home
 * directory. It only computes paths; nothing is created or checked for existence.
 */
#include "platform/data_directory.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace lumarest {
namespace {

std::string envOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    return value && *value ? std::string(value) : fallback;
}

// Reads XDG_DOCUMENTS_DIR="$HOME/..." from the user-dirs file, as xdg-user-dir does.
std::optional<std::filesystem::path> xdgDocumentsDir(const std::string& home) {
    const std::filesystem::path config = envOr("XDG_CONFIG_HOME", home + "/.config");
    std::ifstream in(config / "user-dirs.dirs");
    const std::string prefix = "XDG_DOCUMENTS_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        // With home /home/u, "$HOME/Docs" becomes /home/u/Docs. A value that is still not absolute
        // is skipped and the search goes on.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (!value.empty() && value.front() == '/') return std::filesystem::path(value);
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path documentsDirectory() {
    const std::string home = envOr("HOME", ".");
    if (auto dir = xdgDocumentsDir(home)) return *dir;
    return std::filesystem::path(home) / "Documents";
}

std::filesystem::path resolveDataDirectory(const std::optional<std::filesystem::path>& override) {
    if (override && !override->empty()) return *override;
    if (const char* env = std::getenv("LUMAREST_DATA_DIR"); env && *env) return env;
    return documentsDirectory();
}

}  // namespace lumarest
