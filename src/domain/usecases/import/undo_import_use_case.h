#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "domain/failures/result.h"
#include "domain/repositories/import_store.h"
#include "domain/usecases/transactions/delete_transaction_use_case.h"

namespace lumarest {

struct UndoOutcome {
    ImportBatch batch;
    std::size_t removed = 0;
    // Transactions of the batch that were no longer stored: deleted by the
    // user since, or gone with a restored backup.
    std::size_t alreadyGone = 0;
};

// Undoes an import: deletes each transaction it recorded, the last first,
// through the delete-transaction use case (so balances and card figures move
// back), then forgets the batch; the previous import becomes the last. Run it
// as one ledger operation.
class UndoImportUseCase {
public:
    UndoImportUseCase(DeleteTransactionUseCase& deleteTransaction, ImportStore& store)
        : deleteTransaction_(deleteTransaction), store_(store) {}

    // The last import when `batchId` is absent; nothing when there is none to
    // undo. Failure: notFound ("Import", id) for an unknown batch.
    Result<std::optional<UndoOutcome>> call(const std::optional<std::string>& batchId);

private:
    DeleteTransactionUseCase& deleteTransaction_;
    ImportStore& store_;
};

}  // namespace lumarest
