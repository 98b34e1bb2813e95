#pragma once

#include <stdexcept>

namespace lumarest {

// A statement file that cannot be read as a whole (binary, truncated, too
// large, of no known form), with a Spanish message saying why. Nothing is
// imported from it.
class StatementReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace lumarest
