#pragma once

#include <string>

namespace lumarest {

// A random version-4 UUID in canonical lower-case form, from the OS's secure source.
std::string newUuidV4();

}  // namespace lumarest
