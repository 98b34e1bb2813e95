/*
 * Joins the parsing of a statement file to the ledger work that plans, records and undoes its
 * import. File bytes are read and parsed on the calling thread, while whatever touches the store
 * or the repositories goes to the ledger worker: lookups as read jobs, changes through
 * runLedgerOperation, which rolls back on a failure as well as on an exception. The source and the
 * request stay with the caller between calls, so a preview leaves no state here for commit to rely
 * on.
 */
#include "application/import/statement_import_service.h"

#include "application/ledger/ledger_operation.h"
#include "data/database/tables/tables.h"
#include "data/import/csv_mapping.h"
#include "data/import/statement_source.h"
#include "domain/usecases/common/text.h"
#include "domain/usecases/import/statement_read_error.h"

namespace lumarest {

// import_ receives planner_, so planner_ must stay declared before it in the class: members are
// built in declaration order, whatever the order written here.
StatementImportService::StatementImportService(LedgerWorker& worker, TransactionRepository& transactions,
                                               AccountRepository& accounts, CardRepository& cards,
                                               CategoryRepository& categories, ImportStore& store,
                                               AddTransactionUseCase& addTransaction,
                                               DeleteTransactionUseCase& deleteTransaction, const Clock& clock,
                                               IdGenerator newId)
    : worker_(worker), categories_(categories), store_(store), clock_(clock), newId_(std::move(newId)),
      planner_(transactions, accounts, cards, categories, store),
      import_(planner_, addTransaction, accounts, cards, store, clock),
      undo_(deleteTransaction, store) {}

StatementSource StatementImportService::open(const std::filesystem::path& file, std::optional<StatementFormat> format) {
    StatementSource source = openStatementSource(file.filename().string(), readStatementBytes(file), format);
    if (source.format != StatementFormat::csv) return source;
    // Only this lookup needs the worker, so reading a large file does not keep other jobs waiting.
    const auto remembered = worker_.submitRead([&] { return store_.csvMappingFor(source.layoutKey); }).get();
    // Lays the stored columns over the mapping the source came with. When nothing is stored for
    // the layout, that mapping stays as it is.
    if (remembered) applyRememberedCsvColumns(source.mapping, *remembered, source.columnNames.size());
    return source;
}

BankStatement StatementImportService::read(const StatementSource& source) const { return readStatement(source); }

void StatementImportService::editMapping(StatementSource& source, const CsvMappingEdit& edit) {
    applyCsvMappingEdit(source.mapping, source.columnNames, edit);
}

// The written rows are dropped: the callback is only a signal that something changed, and it also
// comes once at the start.
Subscription StatementImportService::watchLedgerWrites(std::function<void()> onWrite) {
    return worker_.watchRows(std::string(TransactionsRow::kTable),
                             [onWrite = std::move(onWrite)](const WrittenRows&) { onWrite(); });
}

Result<ImportPlan> StatementImportService::preview(const ImportRequest& request) {
    // One job means one snapshot, so every lookup the planner makes sees the same ledger.
    return worker_.submitRead([&] { return planner_.plan(request); }).get();
}

Result<ImportOutcome> StatementImportService::commit(const ImportRequest& request, const StatementSource& source,
                                                     const ImportProgress& progress) {
    // Checked before any job is queued, so not even the CSV's columns are remembered for a
    // statement with failed lines.
    const std::size_t failed = request.statement.failed.size();
    if (failed > 0)
        throw StatementReadError(std::to_string(failed) + (failed == 1 ? " línea no se pudo leer" : " líneas no se pudieron leer") +
                                 ": no se importó nada");
    return runLedgerOperation(worker_, [&] {
        // Saved inside the import's own operation: if the import is refused or throws, the
        // remembered columns are rolled back with it.
        if (source.format == StatementFormat::csv)
            store_.rememberCsvMapping(source.layoutKey, encodeCsvColumns(source.mapping), clock_.now());
        return import_.call(request, {source.fileName, statementFormatName(source.format)}, newId_, progress);
    });
}

std::optional<ImportBatch> StatementImportService::lastBatch() {
    return worker_.submitRead([&] { return store_.lastBatch(); }).get();
}

Result<std::optional<UndoOutcome>> StatementImportService::undo(const std::optional<std::string>& batchId) {
    return runLedgerOperation(worker_, [&] { return undo_.call(batchId); });
}

std::vector<CategoryRule> StatementImportService::rules() {
    return worker_.submitRead([&] { return store_.rules(); }).get();
}

Result<CategoryRule> StatementImportService::addRule(const std::string& pattern, const std::string& category) {
    return runLedgerOperation(worker_, [&]() -> Result<CategoryRule> {
        // Tests the folded form because that is what removeRule compares; a pattern that folds to
        // nothing is refused.
        if (foldedRulePattern(pattern).empty()) return DomainFailure::requiredField("pattern");
        // The caller may name the category by key or by id, but the rule stores the key in both
        // cases. What is returned is the store's rule, which may be an existing one given the new
        // category, so its id need not be the one made here.
        for (const auto& stored : categories_.getAll())
            if (stored.key == category || stored.id == category)
                return Result<CategoryRule>::success(store_.addRule(
                    {.id = newId_(), .pattern = std::string(trimmedText(pattern)), .category = stored.key,
                     .createdAt = clock_.now()}));
        return DomainFailure::notFound("Category", category);
    });
}

Result<CategoryRule> StatementImportService::removeRule(const std::string& idOrPattern) {
    return runLedgerOperation(worker_, [&]() -> Result<CategoryRule> {
        const std::string folded = foldedRulePattern(idOrPattern);
        // Removes one rule at most, the first in the store's order that matches by id or by folded
        // pattern, and returns it as it was read before removal.
        for (const auto& rule : store_.rules()) {
            if (rule.id != idOrPattern && foldedRulePattern(rule.pattern) != folded) continue;
            store_.removeRule(rule.id);
            return Result<CategoryRule>::success(rule);
        }
        return DomainFailure::notFound("Rule", idOrPattern);
    });
}

}  // namespace lumarest
