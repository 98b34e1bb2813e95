#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumarest {

class AppContainer;

// A mistake in how the command was typed; printed as is, exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a command gets: its own arguments (after the command name), the
// container over the chosen data directory, and where to print.
struct CliContext {
    std::vector<std::string> args;
    AppContainer& container;
    std::ostream& out;
};

}  // namespace lumarest
