#pragma once

#include <stdexcept>
#include <string>

#include "domain/repositories/repository_errors.h"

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

}  // namespace lumarest
