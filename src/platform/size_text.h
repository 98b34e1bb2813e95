#pragma once

#include <cstdint>
#include <string>

namespace lumarest {

// A size for a message: "1 GiB", "4 MiB", "64 KiB", or "N bytes" when it is
// not a whole number of those units.
std::string sizeText(std::uint64_t bytes);

}  // namespace lumarest
