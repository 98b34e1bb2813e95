#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumarest {

// The keys of the `config` table, in the order the settings table lists them.
const std::vector<std::string_view>& configKeys();

// Why `value` may not be stored under `key` (a Spanish message), or nothing
// when it may. Unknown keys are refused too.
std::optional<std::string> configValueRefusal(std::string_view key, std::string_view value);

}  // namespace lumarest
