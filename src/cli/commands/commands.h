#pragma once

#include <functional>
#include <map>
#include <string>

#include "cli/cli_context.h"

namespace lumarest {

// A command returns its exit status; failures it expects print to stderr via
// exceptions caught in main (UsageError, database and data errors).
using Command = std::function<int(CliContext&)>;

int initCommand(CliContext& context);
int listCommand(CliContext& context);
// The ledger operations, one group of sub-commands each (ledger_command.h).
int accountCommand(CliContext& context);
int cardCommand(CliContext& context);
int categoryCommand(CliContext& context);
int txCommand(CliContext& context);
int debtCommand(CliContext& context);
int recurringCommand(CliContext& context);
// The model providers' API keys in the secure store.
int keyCommand(CliContext& context);
// The assistant's tools run by hand, the settings table, and the MCP server.
int toolCommand(CliContext& context);
int configCommand(CliContext& context);
int mcpCommand(CliContext& context);
// Encrypted backups of the whole ledger in a local file or the cloud folder,
// and sync between devices through it.
int backupCommand(CliContext& context);
int cloudBackupCommand(CliContext& context);
int syncCommand(CliContext& context);
extern const char* const kBackupUsage;
// Bank statements: importing them (and undoing an import), exporting the
// ledger as a statement CSV, and the category rules imports apply.
int importCommand(CliContext& context);
int exportCommand(CliContext& context);
int ruleCommand(CliContext& context);
// One question to the assistant, answered on standard output.
int askCommand(CliContext& context);

// Every command by its name.
const std::map<std::string, Command>& commands();

}  // namespace lumarest
