// lumarest-cli import FILE ... | import undo [BATCH]

#include <iostream>

#include "application/import/statement_import_service.h"
#include "application/ledger/ledger_worker.h"
#include "cli/commands/commands.h"
#include "cli/commands/import_report.h"
#include "cli/commands/ledger_command.h"
#include "cli/json_text.h"
#include "domain/usecases/import/statement_read_error.h"

namespace lumarest {
namespace {

ImportTarget targetOf(const LedgerCommand& cmd) {
    // The two flags are equal when both or neither is given, so this one test demands exactly one
    // of them.
    if (cmd.given("account") == cmd.given("card")) throw UsageError("Indica la cuenta (--account) o la tarjeta (--card)");
    if (cmd.given("from-account") && !cmd.given("card"))
        throw UsageError("La opción --from-account solo se aplica con --card");
    if (cmd.given("account")) return {TargetKind::account, *cmd.trimmedOption("account")};
    return {TargetKind::card, *cmd.trimmedOption("card")};
}

// An unknown name gives nullopt, which mappingEdit turns into a usage error.
std::optional<DateOrder> dateOrderNamed(const std::string& name) {
    if (name == "dmy") return DateOrder::dayFirst;
    if (name == "mdy") return DateOrder::monthFirst;
    if (name == "ymd") return DateOrder::yearFirst;
    return std::nullopt;
}

// --map date=Fecha,amount=3,order=dmy,decimal=comma,invert=yes
CsvMappingEdit mappingEdit(const std::string& text) {
    CsvMappingEdit edit;
    std::size_t start = 0;
    // With <= an empty last item is still visited: "date=1," has length 7, the second round starts
    // at 7, finds an empty item and refuses it for lack of '='. Without the trailing comma, start
    // becomes 7 for a length of 6 and the loop ends. Empty text is refused in the same way.
    while (start <= text.size()) {
        const auto end = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, end - start);
        start = end + 1;
        // Splits at the first '=', so a value may contain more of them: "description=a=b" names
        // the column "a=b". A comma always ends the item, so a column name containing one cannot
        // be given.
        const auto equals = item.find('=');
        if (equals == std::string::npos) throw UsageError("--map espera CLAVE=VALOR separados por comas: " + item);
        const std::string key = item.substr(0, equals), value = item.substr(equals + 1);
        // Column roles are tried before the fixed words order, decimal and invert. A role given
        // twice keeps its last column.
        if (const auto role = csvRoleNames().find(key); role != csvRoleNames().end()) {
            edit.columns[role->second] = value;
        } else if (key == "order") {
            edit.dateOrder = dateOrderNamed(value);
            if (!edit.dateOrder) throw UsageError("order= espera dmy, mdy o ymd: " + value);
        } else if (key == "decimal") {
            if (value != "comma" && value != "point") throw UsageError("decimal= espera comma o point: " + value);
            edit.decimalMark = value == "comma" ? DecimalMark::comma : DecimalMark::point;
        } else if (key == "invert") {
            if (value != "yes" && value != "no") throw UsageError("invert= espera yes o no: " + value);
            edit.invertSign = value == "yes";
        } else {
            throw UsageError("Clave desconocida en --map: " + key +
                             " (date, amount, debit, credit, description, category, balance, order, decimal, invert)");
        }
    }
    return edit;
}

// The columns (CSV) or date order (QIF) the user gave.
void applyMap(const LedgerCommand& cmd, StatementSource& source) {
    // Without --map the source stays as open returned it.
    const auto text = cmd.option("map");
    if (!text) return;
    const CsvMappingEdit edit = mappingEdit(*text);
    if (source.format == StatementFormat::csv) {
        StatementImportService::editMapping(source, edit);
    } else if (source.format == StatementFormat::qif && edit.columns.empty() && !edit.decimalMark && !edit.invertSign) {
        source.dateOrder = edit.dateOrder;
    } else {
        throw UsageError("--map se aplica a archivos CSV (y order= también a QIF)");
    }
}

// Reads the statement; a CSV whose columns do not do says which the file has.
BankStatement readWithColumnsHint(StatementImportService& service, const StatementSource& source) {
    try {
        return service.read(source);
    } catch (const StatementReadError& error) {
        // A bare throw passes the original exception on unchanged; a list of columns would mean
        // nothing for the other formats.
        if (source.format != StatementFormat::csv) throw;
        std::string columns;
        // Columns Fecha and Importe come out as "«Fecha», «Importe»", ready to be copied into
        // --map.
        for (const auto& name : source.columnNames) columns += (columns.empty() ? "«" : ", «") + name + "»";
        throw StatementReadError(std::string(error.what()) + ". Columnas del archivo: " + columns +
                                 " (indícalas con --map date=COLUMNA,amount=COLUMNA,...)");
    }
}

// The order matters: format and target are settled before the file is opened, so a mistyped option
// fails early, and the mapping is applied before the statement is read, because the read depends
// on it.
int importFile(LedgerCommand& cmd) {
    auto& c = cmd.container();
    auto& service = c.statementImportServiceProvider();
    // Stays empty without --format, which leaves the format for open to settle; a name that is
    // given but unknown is refused rather than ignored.
    std::optional<StatementFormat> format;
    if (const auto name = cmd.option("format")) {
        format = statementFormatNamed(*name);
        if (!format) throw UsageError("Formato desconocido: " + *name + " (csv, ofx o qif)");
    }
    const ImportTarget target = targetOf(cmd);
    StatementSource source = service.open(cmd.positional(0), format);
    applyMap(cmd, source);
    ImportRequest request{.statement = readWithColumnsHint(service, source),
                          .target = target,
                          .includeProbable = cmd.flag("include-probable"),
                          .payingAccount = cmd.trimmedOption("from-account"),
                          .choices = {}};
    // A single unreadable line turns the import into a preview, even without --dry-run. With 40
    // good lines and 1 bad one nothing is committed, the plan is still shown and the status is 1.
    const bool dryRun = cmd.flag("dry-run") || !request.statement.failed.empty();
    // Exactly one of these two is filled by the branches below. The report takes its data from the
    // outcome if there is one and otherwise dereferences the plan, so a new branch has to keep to
    // that.
    std::optional<ImportOutcome> outcome;
    std::optional<ImportPlan> plan;
    if (dryRun) {
        auto previewed = service.preview(request);
        if (!previewed.isSuccess()) return cmd.refuse(previewed.failure());
        plan = previewed.value();
    } else {
        auto committed = service.commit(request, source);
        if (!committed.isSuccess()) return cmd.refuse(committed.failure());
        outcome = committed.value();
    }
    // Goes through the ledger worker like other ledger reads, and get() waits for it, so the
    // captured references stay valid while the callback runs.
    const auto categories = c.ledgerWorkerProvider().submitRead([&] {
        return c.categoryRepositoryProvider().getAll();
    }).get();
    // dryRun follows from the missing outcome, not from the flag, so a preview forced by
    // unreadable lines is reported as a dry run too.
    const ImportReport report{.source = source,
                              .plan = outcome ? outcome->plan : *plan,
                              .categories = categories,
                              .dryRun = !outcome,
                              .batch = outcome ? outcome->batch : std::nullopt,
                              .balance = outcome ? outcome->balance : plan->balance};
    if (cmd.flag("json")) cmd.out() << jsonText(importJson(report)) << "\n";
    else printImportText(cmd.out(), report);
    // Counted after the report is printed and sent to stderr, which leaves --json output on its
    // own stream. An explicit --dry-run with unreadable lines returns 1 as well.
    const std::size_t failed = request.statement.failed.size();
    if (failed == 0) return 0;
    std::cerr << failed << (failed == 1 ? " línea no se pudo leer" : " líneas no se pudieron leer")
              << ": no se importó nada\n";
    return 1;
}

int undoImport(LedgerCommand& cmd) {
    auto& service = cmd.container().statementImportServiceProvider();
    // Without an argument the service gets nullopt and picks the batch itself.
    const auto batch = cmd.positionalCount() ? std::optional(cmd.positional(0)) : std::nullopt;
    const auto undone = service.undo(batch);
    if (!undone.isSuccess()) return cmd.refuse(undone.failure());
    // Success has two forms: an empty value means there was nothing to undo, which returns 1, and
    // a filled one describes the batch removed. Failures were already refused above.
    if (!undone.value()) {
        std::cerr << "No hay importaciones para deshacer\n";
        return 1;
    }
    const UndoOutcome& outcome = *undone.value();
    cmd.out() << "Deshecha la importación de «" << outcome.batch.fileName << "» en «" << outcome.batch.target
              << "»: " << outcome.removed << (outcome.removed == 1 ? " movimiento borrado" : " movimientos borrados");
    // Added only when some movements were missing already: 12 removed and 1 gone gives "12
    // movimientos borrados; 1 ya no estaba".
    if (outcome.alreadyGone > 0)
        cmd.out() << "; " << outcome.alreadyGone << (outcome.alreadyGone == 1 ? " ya no estaba" : " ya no estaban");
    cmd.out() << "\n";
    return 0;
}

}  // namespace

// Neither account nor card is in a `required` list, since either will do; targetOf enforces the
// choice. Names under `flags` are read with cmd.flag and carry no value, unlike those under
// `options`.
const SubcommandTable& importSubcommands() {
    static const SubcommandTable kSubcommands = {
        {"",
         {.usage = "import FILE [--account NAME] [--card NAME] [--from-account NAME] [--format csv|ofx|qif] "
                   "[--map ROLE=COLUMN,...] [--include-probable] [--dry-run] [--json]   (--account or --card; "
                   "ROLE: date, amount, debit, credit, description, category, balance, order, decimal, invert)",
          .positionals = 1,
          .options = {"account", "card", "from-account", "format", "map"},
          .flags = {"include-probable", "dry-run", "json"},
          .run = importFile}},
        {"undo", {.usage = "import undo [BATCH]", .optionalPositionals = 1, .run = undoImport}},
    };
    return kSubcommands;
}

int importCommand(CliContext& context) { return runSubcommandOrMain(context, "import", importSubcommands()); }

}  // namespace lumarest
