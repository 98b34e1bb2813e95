#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace lumarest {

// A row limit asked of a report: zero keeps nothing; a negative one is the
// caller's mistake, not a ledger failure.
inline std::size_t checkedLimit(int limit) {
    if (limit < 0) throw std::invalid_argument("El límite no puede ser negativo: " + std::to_string(limit));
    return static_cast<std::size_t>(limit);
}

}  // namespace lumarest
