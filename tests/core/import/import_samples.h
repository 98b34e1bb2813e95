#pragma once

// The statement files under tests/core/import/samples, written after the
// formats' public descriptions in several banks' layouts.

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace lumarest::testing {

inline std::filesystem::path samplePath(const std::string& name) {
    return std::filesystem::path(LUMAREST_IMPORT_SAMPLES) / name;
}

inline std::string sampleBytes(const std::string& name) { return readText(samplePath(name)); }

}  // namespace lumarest::testing
