#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/ledger/ledger_worker.h"
#include "domain/usecases/import/import_statement_use_case.h"
#include "domain/usecases/import/statement_source.h"
#include "domain/usecases/import/undo_import_use_case.h"

namespace lumarest {

// Importing bank statements, as the screen and lumarest-cli do it:
//
//   1. open() the file: its format, and for a CSV the columns (those last used
//      for its header, else guessed). The caller may change source.mapping
//      (editMapping) and read() again for a live preview.
//   2. read() the statement: its lines, failed lines and stated balance.
//   3. preview() an ImportRequest: each line new, same or probable, with the
//      matched transaction and why, its category, and whether it is included.
//   4. change the request's choices (include a probable line, a category, a
//      card payment's paying account) and preview again, then commit().
//   5. undo() the last import (or a given one).
//
// Every call blocks: call them off the UI thread. The ledger work runs on the
// ledger worker: previews in one read job, an import as one ledger operation
// (all its lines or none). StatementReadError reports a file that cannot be read.
class StatementImportService {
public:
    StatementImportService(LedgerWorker& worker, TransactionRepository& transactions, AccountRepository& accounts,
                           CardRepository& cards, CategoryRepository& categories, ImportStore& store,
                           AddTransactionUseCase& addTransaction, DeleteTransactionUseCase& deleteTransaction,
                           const Clock& clock, IdGenerator newId);

    // Reads the file (at most kMaxStatementBytes) as `format`, or the format
    // its content shows. Throws StatementReadError.
    StatementSource open(const std::filesystem::path& file, std::optional<StatementFormat> format = std::nullopt);
    // The statement in the source, with its current mapping. Throws StatementReadError. Any thread.
    BankStatement read(const StatementSource& source) const;
    // Applies the user's changes to a CSV's columns. Throws StatementReadError,
    // naming the file's columns, for a column that is not one of them. Any thread.
    static void editMapping(StatementSource& source, const CsvMappingEdit& edit);

    // Failures: the target or a paying account not found.
    Result<ImportPlan> preview(const ImportRequest& request);
    // Imports the request's lines to record; a CSV's columns are remembered for
    // its layout. Throws StatementReadError, writing nothing, while the
    // statement has failed lines. `progress` is called on the ledger worker.
    Result<ImportOutcome> commit(const ImportRequest& request, const StatementSource& source,
                                 const ImportProgress& progress = {});

    // Calls `onWrite` on the ledger worker now and after every commit that
    // writes the transactions (a preview made before is then stale), until the
    // subscription is dropped. `onWrite` must not throw.
    Subscription watchLedgerWrites(std::function<void()> onWrite);

    // The import undo() would undo, if any.
    std::optional<ImportBatch> lastBatch();
    // Nothing when there is no import to undo; notFound ("Import") for an unknown batch.
    Result<std::optional<UndoOutcome>> undo(const std::optional<std::string>& batchId = std::nullopt);

    std::vector<CategoryRule> rules();
    // Failures: requiredField ("pattern") for a blank pattern, notFound
    // ("Category") for a category that is no stored key or id. A pattern
    // folding like a stored one gives that rule the new category.
    Result<CategoryRule> addRule(const std::string& pattern, const std::string& category);
    // By id or pattern (folded). Failure: notFound ("Rule").
    Result<CategoryRule> removeRule(const std::string& idOrPattern);

private:
    LedgerWorker& worker_;
    CategoryRepository& categories_;
    ImportStore& store_;
    const Clock& clock_;
    IdGenerator newId_;
    ImportPlanner planner_;
    ImportStatementUseCase import_;
    UndoImportUseCase undo_;
};

}  // namespace lumarest
