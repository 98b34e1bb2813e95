// lumarest-cli rule list|add|remove: the category rules of statement imports

#include "application/import/statement_import_service.h"
#include "cli/commands/commands.h"
#include "cli/commands/ledger_command.h"
#include "cli/json_text.h"

namespace lumarest {
namespace {

// Two outputs of the same rules: one JSON array with --json, otherwise a line per rule with its id
// before the tab.
int listRules(LedgerCommand& cmd) {
    const auto rules = cmd.container().statementImportServiceProvider().rules();
    if (cmd.flag("json")) {
        // Starting from an explicit array makes an empty rule list print as [] and not as null.
        auto list = nlohmann::ordered_json::array();
        for (const auto& rule : rules)
            list.push_back({{"id", rule.id}, {"pattern", rule.pattern}, {"category", rule.category}});
        cmd.out() << jsonText(list) << "\n";
        return 0;
    }
    for (const auto& rule : rules)
        cmd.out() << rule.id << "\tdescripciones con «" << rule.pattern << "» → " << rule.category << "\n";
    return 0;
}

// The category can be dereferenced because the table below lists it as required.
int addRule(LedgerCommand& cmd) {
    const auto added =
        cmd.container().statementImportServiceProvider().addRule(cmd.positional(0), *cmd.option("category"));
    // The result holds a rule, and so an id to print, only on success; a failure passes nullopt.
    return cmd.finish(added, added.isSuccess() ? std::optional(added.value().id) : std::nullopt);
}

// The usage allows an id or the rule's text. The argument goes to the service unchanged, so
// telling the two apart is the service's work.
int removeRule(LedgerCommand& cmd) {
    return cmd.finish(cmd.container().statementImportServiceProvider().removeRule(cmd.positional(0)));
}

}  // namespace

// One table serves both runSubcommand and the help text; it is created on first use and lives
// until the program ends.
const SubcommandTable& ruleSubcommands() {
    static const SubcommandTable kSubcommands = {
        {"list", {.usage = "rule list [--json]", .flags = {"json"}, .run = listRules}},
        {"add",
         {.usage = "rule add TEXT --category KEY   (descriptions containing TEXT get that category)",
          .positionals = 1,
          .options = {"category"},
          .required = {"category"},
          .run = addRule}},
        {"remove", {.usage = "rule remove ID|TEXT", .positionals = 1, .run = removeRule}},
    };
    return kSubcommands;
}

int ruleCommand(CliContext& context) { return runSubcommand(context, "rule", ruleSubcommands()); }

}  // namespace lumarest
