/*
 * Runs one command line from start to exit status. Completion is answered first, then --data-dir
 * is taken off the front, then help and version requests are served, and only a known command gets
 * an AppContainer. A usage error gives 2, another standard exception 1, and otherwise the
 * command's own return value is the status.
 */
#include <exception>
#include <iostream>
#include <optional>

#include "application/providers/app_container.h"
#include "cli/commands/commands.h"
#include "cli/completion/completion.h"
#include "cli/error_message.h"
#include "cli/help/help_request.h"
#include "cli/remote/cli_container_options.h"
#include "platform/data_directory.h"

int main(int argc, char** argv) {
    using namespace lumarest;
    std::vector<std::string> args(argv + 1, argv + argc);
    // The shell's completion passes the words typed as they are, --data-dir included.
    if (!args.empty() && args[0] == "__complete") return completeCommandLine({args.begin() + 1, args.end()});
    std::optional<std::filesystem::path> dataDir;
    // Recognised only as the first argument and with a value after it; both are erased, so that
    // args[0] is the command from here on.
    if (args.size() >= 2 && args[0] == "--data-dir") {
        dataDir = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (const auto status = answerHelpRequest(args, std::cout, std::cerr)) return *status;
    if (args.empty() || !commands().count(args[0])) {
        std::cerr << (args.empty() ? "" : "Comando desconocido: " + args[0] + "\n") << shortUsage();
        return 2;
    }
    const auto command = commands().at(args[0]);
    args.erase(args.begin());
    try {
        // Built inside the try, so a failure to resolve the directory or open the container is
        // also reported as a message with status 1.
        AppContainer container(cliContainerOptions(resolveDataDirectory(dataDir)));
        CliContext context{args, container, std::cout};
        return command(context);
    } catch (const UsageError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << errorMessage(e) << "\n";
        return 1;
    }
}
