#pragma once

#include <functional>
#include <string>

namespace lumarest {

// Returns a new identifier for each row a use case writes.
using IdGenerator = std::function<std::string()>;

}  // namespace lumarest
