#pragma once

#include <functional>
#include <string>

namespace lumarest {

// Returns a new identifier for each row a use case writes.
using IdGenerator = std::function<std::string()>;

// A random version-4 UUID in canonical lower-case form, from the OS's secure source.
std::string newUuidV4();

}  // namespace lumarest
