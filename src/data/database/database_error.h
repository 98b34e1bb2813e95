#pragma once

#include <stdexcept>
#include <string>

namespace lumarest {

// An error reported by SQLite, with its (extended) result code and a Spanish
// description fit for "Error al iniciar: ...".
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// A stored row that cannot be read back as an entity (unknown enumeration
// name, malformed date). Reads fail with it instead of substituting defaults.
class StoredDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A lookup by id or name that matched several rows.
class AmbiguousReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace lumarest
