/*
 * Maps each command name to the function that runs it, in one table built on the first call and
 * returned by reference from then on. Most entries name a function declared in commands.h; "ask"
 * is a lambda, so remoteServices() is called when the command runs, not when the table is built.
 */
#include "cli/commands/commands.h"

#include "cli/remote/remote_services.h"

namespace lumarest {

const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> kCommands = {
        {"init", initCommand},
        {"list", listCommand},
        {"account", accountCommand},
        {"card", cardCommand},
        {"category", categoryCommand},
        {"tx", txCommand},
        {"debt", debtCommand},
        {"recurring", recurringCommand},
        {"key", keyCommand},
        {"tool", toolCommand},
        {"config", configCommand},
        {"mcp", mcpCommand},
        {"backup", backupCommand},
        {"sync", syncCommand},
        // In the remote module, with the assistant's providers and libcurl.
        {"ask", [](CliContext& context) { return remoteServices().ask(context); }},
        {"import", importCommand},
        {"export", exportCommand},
        {"rule", ruleCommand},
    };
    return kCommands;
}

}  // namespace lumarest
