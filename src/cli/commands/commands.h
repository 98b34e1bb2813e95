#pragma once

#include <functional>
#include <map>
#include <string>

#include "cli/cli_context.h"

namespace lumarest {

struct Subcommand;
// A group's sub-commands by name (ledger_command.h).
using SubcommandTable = std::map<std::string, Subcommand>;

// A command returns its exit status; failures it expects print to stderr via
// exceptions caught in main (UsageError, database and data errors).
using Command = std::function<int(CliContext&)>;

// Beside each command, the usage text it prints when mistyped, which its
// help shows too (cli/help/command_help.cpp).
int initCommand(CliContext& context);
int listCommand(CliContext& context);
extern const char* const kListUsage;
// The ledger operations, one group of sub-commands each (ledger_command.h).
int accountCommand(CliContext& context);
int cardCommand(CliContext& context);
int categoryCommand(CliContext& context);
int txCommand(CliContext& context);
int debtCommand(CliContext& context);
int recurringCommand(CliContext& context);
const SubcommandTable& accountSubcommands();
const SubcommandTable& cardSubcommands();
const SubcommandTable& categorySubcommands();
const SubcommandTable& txSubcommands();
const SubcommandTable& debtSubcommands();
const SubcommandTable& recurringSubcommands();
// The model providers' API keys in the secure store.
int keyCommand(CliContext& context);
const SubcommandTable& keySubcommands();
// The assistant's tools run by hand, the settings table, and the MCP server.
int toolCommand(CliContext& context);
int configCommand(CliContext& context);
int mcpCommand(CliContext& context);
extern const char* const kToolUsage;
extern const char* const kConfigUsage;
extern const char* const kMcpUsage;
// Encrypted backups of the whole ledger in a local file or the cloud folder,
// and sync between devices through it.
int backupCommand(CliContext& context);
int cloudBackupCommand(CliContext& context);
int syncCommand(CliContext& context);
extern const char* const kBackupUsage;
extern const char* const kSyncUsage;
// Bank statements: importing them (and undoing an import), exporting the
// ledger as a statement CSV, and the category rules imports apply.
int importCommand(CliContext& context);
int exportCommand(CliContext& context);
int ruleCommand(CliContext& context);
const SubcommandTable& importSubcommands();
const SubcommandTable& exportSubcommands();
const SubcommandTable& ruleSubcommands();
// One question to the assistant, answered on standard output; it runs in
// lumarest-cli's remote module (cli/remote/remote_services.h).
int askCommand(CliContext& context);
extern const char* const kAskUsage;

// Every command by its name.
const std::map<std::string, Command>& commands();

}  // namespace lumarest
