/*
 * Finds the batch to undo, deletes its transactions in reverse of the order the store lists them,
 * then drops the batch itself. An unknown id is a failure, while having no import at all is a
 * success that holds nothing.
 */
#include "domain/usecases/import/undo_import_use_case.h"

namespace lumarest {

Result<std::optional<UndoOutcome>> UndoImportUseCase::call(const std::optional<std::string>& batchId) {
    const auto batch = batchId ? store_.findBatch(*batchId) : store_.lastBatch();
    if (!batch) {
        if (batchId) return DomainFailure::notFound("Import", *batchId);
        return Result<std::optional<UndoOutcome>>::success(std::nullopt);
    }
    UndoOutcome outcome;
    outcome.batch = *batch;
    const auto ids = store_.transactionsOf(batch->id);
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        // The only failure is notFound: a transaction that is gone already.
        if (deleteTransaction_.call(*id).isSuccess()) ++outcome.removed;
        else ++outcome.alreadyGone;
    }
    // Reached even when some transactions were already gone, so a partly vanished batch is still
    // forgotten.
    store_.removeBatch(batch->id);
    return Result<std::optional<UndoOutcome>>::success(std::move(outcome));
}

}  // namespace lumarest
