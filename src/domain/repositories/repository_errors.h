#pragma once

#include <stdexcept>
#include <string>

namespace lumarest {

// An error that concerns one stored row or one step of an operation while the
// database itself is sound: a job working through several items may skip the
// item that raised it and go on with the next.
class RowLevelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stored row that cannot be read back as an entity (unknown enumeration
// name, malformed date). Reads fail with it instead of substituting defaults.
class StoredDataError : public RowLevelError {
public:
    using RowLevelError::RowLevelError;
};

// A lookup by id or name that matched several rows.
class AmbiguousReferenceError : public RowLevelError {
public:
    using RowLevelError::RowLevelError;
};

}  // namespace lumarest
