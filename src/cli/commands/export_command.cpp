// lumarest-cli export FILE --format csv [--from DATE] [--to DATE] [--account NAME | --card NAME]

#include "application/import/statement_export.h"
#include "cli/commands/commands.h"
#include "cli/commands/ledger_command.h"

namespace lumarest {
namespace {

int exportFile(LedgerCommand& cmd) {
    // The format has to be given although csv is the one value accepted. It and the account or
    // card clash are checked before exportStatementCsv is called, so a mistyped command writes
    // nothing.
    if (*cmd.option("format") != "csv") throw UsageError("Formato de exportación desconocido: " + *cmd.option("format") + " (csv)");
    if (cmd.given("account") && cmd.given("card")) throw UsageError("Indica --account o --card, no las dos");
    ExportSelection selection{.from = cmd.dateOption("from"), .to = cmd.dateOption("to"), .holder = std::nullopt};
    // At most one of these two assignments runs, thanks to the check above; otherwise the card
    // would silently replace the account. With neither option, holder stays nullopt.
    if (cmd.given("account")) selection.holder = ImportTarget{TargetKind::account, *cmd.trimmedOption("account")};
    if (cmd.given("card")) selection.holder = ImportTarget{TargetKind::card, *cmd.trimmedOption("card")};
    const auto written = exportStatementCsv(cmd.container(), cmd.positional(0), selection);
    if (!written.isSuccess()) return cmd.refuse(written.failure());
    // Only 1 takes the singular, so an empty export reads "0 movimientos exportados a".
    cmd.out() << written.value() << (written.value() == 1 ? " movimiento exportado a " : " movimientos exportados a ")
              << cmd.positional(0) << "\n";
    return 0;
}

}  // namespace

const SubcommandTable& exportSubcommands() {
    static const SubcommandTable kSubcommands = {
        {"",
         {.usage = "export FILE --format csv [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--account NAME] [--card NAME]",
          .positionals = 1,
          .options = {"format", "from", "to", "account", "card"},
          .required = {"format"},
          .run = exportFile}},
    };
    return kSubcommands;
}

// The file follows `export` directly with no sub-command word, hence runSubcommandOrMain where
// card and debt use runSubcommand.
int exportCommand(CliContext& context) { return runSubcommandOrMain(context, "export", exportSubcommands()); }

}  // namespace lumarest
