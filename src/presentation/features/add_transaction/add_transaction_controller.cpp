/*
 * Wraps the form's submission in one job for the ledger worker; the use case and the id generator
 * are fetched from the container inside that job.
 */
#include "presentation/features/add_transaction/add_transaction_controller.h"

#include "application/ledger/ledger_operation.h"
#include "application/providers/app_container.h"

namespace lumarest {

Result<> AddTransactionController::submit(const AddTransactionFormState& form) {
    return runLedgerOperation(container_.ledgerWorkerProvider(), [&] {
        return submitTransactionForm(container_.addTransactionUseCaseProvider(), form,
                                     container_.idGeneratorProvider());
    });
}

}  // namespace lumarest
