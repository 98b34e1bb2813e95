#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace lumarest {

// The JSON text of rows, or of one value. Text that another SQLite client
// stored may not be UTF-8: each malformed sequence is written as U+FFFD
// instead of failing the whole listing; the stored rows are not changed.
inline std::string jsonText(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace lumarest
