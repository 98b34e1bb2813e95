#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace lumarest {

// Answers --help, --version, `help [COMMAND]` and `COMMAND --help` (`args`
// come after --data-dir DIR). These need no ledger, keyring or data directory,
// so nothing else has started. Returns the exit status, or nullopt when the
// arguments ask for something else.
std::optional<int> answerHelpRequest(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Printed with a missing or unknown command (exit status 2).
std::string shortUsage();

}  // namespace lumarest
