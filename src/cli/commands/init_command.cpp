#include <ostream>

#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "application/startup/app_bootstrap.h"
#include "cli/commands/commands.h"

namespace lumarest {

// Runs the start-up job and prints one line per stage.
int initCommand(CliContext& context) {
    if (!context.args.empty()) throw UsageError("init no admite argumentos");
    const auto reports = context.container.appBootstrapProvider().run();
    for (const auto& report : reports) context.out << report.stage << ": " << report.summary << "\n";
    return 0;
}

}  // namespace lumarest
