#pragma once

#include <cstddef>
#include <string>

namespace lumarest {

// Reads a secret from standard input, never from the command line (where
// other users of the machine could read it). From a terminal: one line, typed
// without echo after `prompt` on stderr. From a pipe or file: everything up
// to the end, at most `limit` bytes (std::length_error beyond).
std::string readSecretFromStdin(const std::string& prompt, std::size_t limit);

}  // namespace lumarest
