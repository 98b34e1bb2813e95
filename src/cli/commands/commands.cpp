#include "cli/commands/commands.h"

namespace lumarest {

const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> kCommands = {
        {"init", initCommand},
        {"list", listCommand},
    };
    return kCommands;
}

}  // namespace lumarest
