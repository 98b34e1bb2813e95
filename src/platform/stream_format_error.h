#pragma once

#include <stdexcept>

namespace lumarest {

// A streamed body that cannot be read as its format, such as a line longer
// than a reader accepts.
class StreamFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace lumarest
