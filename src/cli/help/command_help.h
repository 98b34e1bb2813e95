#pragma once

#include <string>
#include <vector>

namespace lumarest {

// What the help says of one command: a one-line summary and its usage text,
// the one the command prints when it is mistyped. The man page and the shell
// completion are made from the same texts.
struct CommandHelp {
    std::string summary;
    std::string usage;
};

// Every command name the program accepts, "help" included, in alphabetical order.
std::vector<std::string> commandNames();

// The help of `command` (one of commandNames()). A command that has no entry
// in the help table gets a generic usage line and an empty summary.
CommandHelp helpOf(const std::string& command);

}  // namespace lumarest
