#pragma once

#include <exception>
#include <string>

namespace lumarest {

// The line printed for an error that ends a command. The program's own errors
// (std::runtime_error and its kin: database, damaged data, ambiguous names)
// already say in Spanish what happened; a library's English text only follows
// a Spanish sentence, as detail.
std::string errorMessage(const std::exception& error);

}  // namespace lumarest
