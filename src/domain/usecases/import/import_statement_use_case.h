#pragma once

#include <functional>
#include <optional>
#include <string>

#include "domain/time/clock.h"
#include "domain/usecases/import/import_planner.h"
#include "domain/usecases/transactions/add_transaction_use_case.h"

namespace lumarest {

// Which file an import came from, for its batch record.
struct ImportSource {
    std::string fileName;
    std::string format;  // "csv", "ofx" or "qif"
};

struct ImportOutcome {
    ImportPlan plan;                   // as recorded
    std::optional<ImportBatch> batch;  // none when there was nothing to record
    // The statement's balance beside the target's stored one after the import.
    std::optional<BalanceComparison> balance;
};

// Told how many of the lines to record are recorded, now and then.
using ImportProgress = std::function<void(std::size_t recorded, std::size_t total)>;

// Imports a statement: plans it afresh (see ImportPlanner), then records each
// line to record through the add-transaction use case, so balances and card
// figures move exactly as if typed in, without refusing a line for lack of
// funds (the bank settled it), and keeps each one's batch, bank identifier and
// source line. Nothing to record writes nothing. Run it as one ledger
// operation: a failure leaves nothing of it written.
class ImportStatementUseCase {
public:
    ImportStatementUseCase(ImportPlanner& planner, AddTransactionUseCase& addTransaction, AccountRepository& accounts,
                           CardRepository& cards, ImportStore& store, const Clock& clock)
        : planner_(planner), addTransaction_(addTransaction), accounts_(accounts), cards_(cards), store_(store),
          clock_(clock) {}

    // Failures: those of ImportPlanner::plan, and any a line's recording returns.
    Result<ImportOutcome> call(const ImportRequest& request, const ImportSource& source, const IdGenerator& newId,
                               const ImportProgress& progress = {});

private:
    Result<> record(const PlannedLine& line, const ResolvedTarget& target, const std::string& batchId,
                    const IdGenerator& newId);
    std::optional<BalanceComparison> storedBalance(const ImportPlan& plan, const std::optional<StatementBalance>& stated);

    ImportPlanner& planner_;
    AddTransactionUseCase& addTransaction_;
    AccountRepository& accounts_;
    CardRepository& cards_;
    ImportStore& store_;
    const Clock& clock_;
};

}  // namespace lumarest
